#include "window_runner.h"

#include <iostream>

#include "launch.h"
#include "platform/runtime.h"
#include "platform/scene_loader.h"
#include "platform/window/window_host.h"
#include "register_game.h"

namespace farmsim {

int runWindowed(const CommandLine& commandLine, const engine::HostOptions& hostOptions) {
    engine::HostOptions options = hostOptions;
    options.headless = false;
    engine::Host host(options, game::registerGameComponents);
    const std::string scene = firstScene(commandLine, host.loader());
    if (!host.loader().sceneExists(scene)) {
        std::cerr << "farmsim: no scene '" << scene << "' in " << (options.dataRoot / "scenes").string() << '\n';
        return commandLine.scene || commandLine.autoplay ? 2 : 1;
    }
    writeStoredKeys(commandLine, host);
    standInForTheMenus(commandLine, scene, host);
    installAutopilot(commandLine, host, true, std::cout);
    if (!host.runtime().loadSceneNow(scene)) {
        std::cerr << "farmsim: the scene '" << scene << "' did not load (see the log above)\n";
        return 1;
    }
    engine::WindowOptions window;
    window.frames = commandLine.frames;
    window.screenshot = commandLine.screenshot;
    window.stats = commandLine.stats;
    engine::WindowHost windowHost(host, window);
    return windowHost.run();
}

} // namespace farmsim
