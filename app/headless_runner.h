#pragma once
// The headless runner: no window and no audio device. It starts the start-up scene (or --scene),
// then runs a console script, a number of frames, or the game until it quits; or it plays a
// recording back (--replay).
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>

#include "command_line.h"
#include "platform/host/host.h"
#include "platform/replay/recording.h"

namespace farmsim {

// Reads a --replay file (an error on the error stream when it cannot be played), and builds the
// headless or windowed host that plays it, its first scene loaded.
std::optional<engine::Recording> loadRecording(const std::filesystem::path& file);
std::unique_ptr<engine::Host> hostForReplay(const engine::HostOptions& options, const engine::Recording& recording, std::ostream& out);

// Returns the process exit code.
int runHeadless(const CommandLine& commandLine, const engine::HostOptions& options);

}  // namespace farmsim
