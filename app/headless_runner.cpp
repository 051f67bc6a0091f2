#include "headless_runner.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <thread>

#include "launch.h"
#include "platform/console/automation_console.h"
#include "platform/lifecycle/app_lifecycle.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene_loader.h"
#include "register_game.h"

namespace farmsim {

namespace {

// Without a script or a frame count the game runs until it quits, paced to real time so that a
// second of game time takes a second, as in the window.
int runUntilQuit(engine::Host& host) {
    using Clock = std::chrono::steady_clock;
    const auto step = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(host.frameDelta()));
    auto next = Clock::now();
    while (!host.runtime().quitRequested()) {
        host.frames(1);
        next += step;
        std::this_thread::sleep_until(next);
    }
    return host.runtime().exitCode();
}

}  // namespace

int runHeadless(const CommandLine& commandLine, const engine::HostOptions& options) {
    ScriptSource script;
    if (const auto failed = openScript(commandLine, script)) return *failed;

    engine::Host host(options, game::registerGameComponents);
    host.runtime().setWaitForAsyncReads(true);
    if (const auto failed = startFirstScene(commandLine, host, false, std::cout)) return *failed;

    if (commandLine.script) {
        engine::AutomationConsole console(host, std::cout, std::cerr);
        return console.run(script.stream());
    }
    if (commandLine.autoplay) {
        // As fast as the machine goes: the autopilot ends the run by itself, within its game-time budget.
        while (!host.runtime().quitRequested()) host.frames(1);
        return host.runtime().exitCode();
    }
    if (commandLine.frames) {
        const auto events = lifecycleSchedule(commandLine);
        auto next = events.begin();
        for (long long i = 0; i < *commandLine.frames && !host.runtime().quitRequested(); ++i) {
            for (; next != events.end() && next->first <= i + 1; ++next) host.services().lifecycle->post(next->second);
            host.frames(1);
        }
        return host.runtime().exitCode();
    }
    std::cerr << "farmsim: running headless until the game quits (--frames N, --script FILE or --autoplay LEVEL "
                 "end a run; Ctrl+C stops it)\n";
    return runUntilQuit(host);
}

}  // namespace farmsim
