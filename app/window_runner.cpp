#include "window_runner.h"

#include <iostream>

#include "launch.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene_loader.h"
#include "platform/window/window_host.h"
#include "register_game.h"

namespace farmsim {

int runWindowed(const CommandLine& commandLine, const engine::HostOptions& hostOptions) {
    engine::HostOptions options = hostOptions;
    options.headless = false;
    engine::Host host(options, game::registerGameComponents);
    if (const auto failed = startFirstScene(commandLine, host, true, std::cout)) return *failed;
    engine::WindowOptions window;
    window.frames = commandLine.frames;
    window.screenshot = commandLine.screenshot;
    window.stats = commandLine.stats;
    engine::WindowHost windowHost(host, window);
    return windowHost.run();
}

} // namespace farmsim
