#include "headless_runner.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <thread>

#include "launch.h"
#include "platform/console/automation_console.h"
#include "platform/console/console_replay.h"
#include "platform/lifecycle/app_lifecycle.h"
#include "platform/replay/recording_reader.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene_loader.h"
#include "platform/system/system.h"
#include "platform/ui/event_system.h"
#include "platform/window/window_host.h"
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

// Reads a --replay file, or says on the error stream why it cannot be played.
std::optional<engine::Recording> loadRecording(const std::filesystem::path& file) {
    try {
        return engine::readRecording(engine::readRecordingFile(file));
    } catch (const engine::RecordingError& e) {
        std::cerr << "farmsim: --replay " << file.string() << ": " << e.what() << '\n';
        return std::nullopt;
    }
}

std::unique_ptr<engine::Host> hostForReplay(const engine::HostOptions& options, const engine::Recording& recording, std::ostream& out) {
    std::string error;
    auto host = engine::buildReplayHost(
        options, game::registerGameComponents, recording,
        [&out](engine::Host& h, const engine::RecordingHeader& header) { return installRecordedAutopilot(h, header, out); }, error);
    if (!host) std::cerr << "farmsim: --replay: " << error << '\n';
    return host;
}

int replayHeadless(const CommandLine& commandLine, const engine::HostOptions& options) {
    const auto recording = loadRecording(*commandLine.replay);
    if (!recording) return 2;
    if (const std::string note = engine::machineNote(recording->header); !note.empty()) std::cerr << "farmsim: --replay: " << note << '\n';
    auto host = hostForReplay(options, *recording, std::cout);
    if (!host) return 2;
    const engine::ReplayOutcome outcome = engine::replayHeadless(*host, *recording, std::cout);
    if (!outcome.same) {
        std::cout << "replay " << commandLine.replay->string() << ": DIFFERS at " << outcome.text << std::endl;
        return 1;
    }
    std::cout << "replay " << commandLine.replay->string() << ": " << outcome.text << std::endl;
    return 0;
}

// A headless run presses on a screen of FARMSIM_WINDOW_SIZE (1920x1080 without it) with the
// FARMSIM_SAFE_AREA insets, as the window of that size would; its banners stand where the window's would.
void useScreenOfTheEnvironment(engine::Host& host) {
    const char* size = std::getenv("FARMSIM_WINDOW_SIZE");
    const auto screen = size ? engine::parseWindowSize(size) : std::nullopt;
    if (screen) host.services().ui->setScreenSize(glm::vec2(*screen));
    const char* inset = std::getenv("FARMSIM_SAFE_AREA");
    if (const auto px = inset ? engine::parseSafeArea(inset) : std::nullopt) {
        const glm::vec2 s = host.services().ui->screenSize();
        host.services().system->setSafeArea({px->x / s.x, px->y / s.y, px->z / s.x, px->w / s.y});
    }
}

int runHeadless(const CommandLine& commandLine, const engine::HostOptions& options) {
    if (commandLine.replay) return replayHeadless(commandLine, options);
    if (const std::string problem = engine::WindowHost::environmentProblem(); !problem.empty()) {
        std::cerr << "farmsim: " << problem << '\n';
        return 2;
    }
    ScriptSource script;
    if (const auto failed = openScript(commandLine, script)) return *failed;

    engine::Host host(options, game::registerGameComponents);
    host.runtime().setWaitForAsyncReads(true);
    useScreenOfTheEnvironment(host);
    // A script's session is kept, so its `record FILE` can write it from its start.
    if (const auto failed = startFirstScene(commandLine, host, false, std::cout, commandLine.script.has_value())) return *failed;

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
