#include "window_runner.h"

#include <iostream>

#include "launch.h"
#include "platform/console/automation_console.h"
#include "platform/console/console_session.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene_loader.h"
#include "platform/window/window_host.h"
#include "register_game.h"

namespace farmsim {

namespace {

// The console in the window: each of its frames is one of the window's, of exactly 1/60 s, with the
// window's events and its picture, and `screenshot` saves what the window shows.
int runScriptInWindow(engine::Host& host, std::istream& script) {
    engine::WindowOptions window;
    window.scripted = true;
    engine::WindowHost windowHost(host, window);
    if (!windowHost.open()) return 1;
    engine::AutomationConsole console(host, std::cout, std::cerr);
    console.setDriver({[&windowHost] { windowHost.stepFrame(); },
                       [&windowHost](const std::filesystem::path& file) { return windowHost.screenshotTo(file); }});
    return console.run(script);
}

}  // namespace

int runWindowed(const CommandLine& commandLine, const engine::HostOptions& hostOptions) {
    if (const std::string problem = engine::WindowHost::environmentProblem(); !problem.empty()) {
        std::cerr << "farmsim: " << problem << '\n';
        return 2;
    }
    ScriptSource script;
    if (const auto failed = openScript(commandLine, script)) return *failed;
    engine::HostOptions options = hostOptions;
    options.headless = false;
    engine::Host host(options, game::registerGameComponents);
    if (const auto failed = startFirstScene(commandLine, host, true, std::cout)) return *failed;
    if (commandLine.script) return runScriptInWindow(host, script.stream());
    engine::WindowOptions window;
    window.frames = commandLine.frames;
    window.screenshot = commandLine.screenshot;
    window.stats = commandLine.stats;
    window.lifecycleEvents = lifecycleSchedule(commandLine);
    engine::WindowHost windowHost(host, window);
    const int code = windowHost.run();
    if (commandLine.autoplay && commandLine.frames && !host.runtime().quitRequested()) {
        // The frames ran out before the autopilot finished: the level was not cleared.
        std::cerr << "farmsim: level " << *commandLine.autoplay << " was not finished within " << *commandLine.frames << " frames\n";
        return 1;
    }
    return code;
}

}  // namespace farmsim
