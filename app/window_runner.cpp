#include "window_runner.h"

#include <iostream>

#include "headless_runner.h"
#include "launch.h"
#include "platform/console/automation_console.h"
#include "platform/console/console_replay.h"
#include "platform/console/console_session.h"
#include "platform/replay/session_replayer.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene_loader.h"
#include "platform/window/window_host.h"
#include "register_game.h"

#if defined(__ANDROID__)
#include "platform/android/jni_device_ads.h"
#include "platform/sdk/ads_sdk.h"
#endif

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

// Plays a recording in the window: the frames before its mark (a kept bug report's last five
// minutes) run unseen, the rest is shown at the pace it was played.
int replayInWindow(const CommandLine& commandLine, const engine::HostOptions& options) {
    const auto recording = loadRecording(*commandLine.replay);
    if (!recording) return 2;
    if (const std::string note = engine::machineNote(recording->header); !note.empty()) std::cerr << "farmsim: --replay: " << note << '\n';
    auto host = hostForReplay(options, *recording, std::cout);
    if (!host) return 2;
    engine::SessionReplayer replayer(host->runtime(), host->inputPath(), *recording);
    while (replayer.framesRun() < replayer.markFrame()) {
        const auto delta = replayer.beginFrame();
        if (!delta) break;
        host->runtime().frame(*delta);
        if (!replayer.endFrame()) break;
    }
    engine::WindowOptions window;
    window.replayFrame = [&] { return replayer.beginFrame(); };
    window.afterReplayFrame = [&] { return replayer.endFrame(); };
    engine::WindowHost windowHost(*host, window);
    int code = replayer.failed() ? 1 : windowHost.run();
    if (replayer.failed()) {
        std::cout << "replay " << commandLine.replay->string() << ": DIFFERS at " << replayer.failure() << std::endl;
        code = 1;
    } else if (replayer.framesRun() == recording->frames.size()) {
        std::cout << "replay " << commandLine.replay->string() << ": " << replayer.summary() << std::endl;
    }
    return code;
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
    if (commandLine.replay) return replayInWindow(commandLine, options);
    engine::Host host(options, game::registerGameComponents);
#if defined(__ANDROID__)
    // The phone's own ad networks and consent SDK, as GameActivity handed them over.
    if (auto device = engine::android::makeDeviceAds(); device && host.services().ads) host.services().ads->setDevice(std::move(device));
#endif
    // The window always keeps its session, for the bug-report key.
    if (const auto failed = startFirstScene(commandLine, host, true, std::cout, true)) return *failed;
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
