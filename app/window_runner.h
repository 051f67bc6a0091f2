#pragma once
// The window mode of farmsim: the game in a desktop window with sound, mouse, touch and keyboard.
// It starts the start-up scene (or --scene), then plays until the game quits or the window closes;
// with --frames N it stops after N frames, with --screenshot FILE.png it saves the last one, and
// --stats prints the frame rate, draw calls and triangles.
#include "command_line.h"
#include "platform/host/host.h"

namespace farmsim {

// Returns the process exit code.
int runWindowed(const CommandLine& commandLine, const engine::HostOptions& options);

}  // namespace farmsim
