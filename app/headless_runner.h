#pragma once
// The headless runner: no window and no audio device. It starts the start-up scene (or --scene),
// then runs a console script, a number of frames, or the game until it quits.
#include "command_line.h"
#include "platform/runtime/host.h"

namespace farmsim {

// Returns the process exit code.
int runHeadless(const CommandLine& commandLine, const engine::HostOptions& options);

}  // namespace farmsim
