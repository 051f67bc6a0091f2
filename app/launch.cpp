/*
 * Takes a host from a parsed command line to its loaded first scene, and prepares the script and
 * the lifecycle events a runner feeds it. startFirstScene sets the order: find the scene, write
 * the stored keys, install the autopilot, start the recorder, load. Steps that can fail return an
 * exit code, and an empty optional means carry on. What startRecording puts in the header's launch
 * values, installRecordedAutopilot reads back when the recording is played.
 */
#include "launch.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "autopilot_start.h"
#include "platform/host/host.h"
#include "platform/lifecycle/app_lifecycle.h"
#include "platform/replay/recording_header.h"
#include "platform/replay/session_recorder.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene_loader.h"
#include "platform/sdk/ads_sdk.h"
#include "platform/store/settings_store.h"
#include "state/scene_flow.h"
#include "state/scene_names.h"
#include "state/stored_keys.h"

namespace farmsim {

namespace {
constexpr char kStartupScene[] = "Startup";
constexpr double kOutcomeOnScreen = 4.0;  // seconds

// Seconds written so that reading them back gives the same double.
std::string exactNumber(double value) {
    // Seventeen significant digits tell any two doubles apart: 0.1 is written as
    // 0.10000000000000001. The longest such text, with sign and exponent, is about 24 characters
    // and fits the array.
    std::array<char, 40> text{};
    std::snprintf(text.data(), text.size(), "%.17g", value);
    return text.data();
}

// Used for both the autopilot and the recording's header, so the header holds the value the run
// really had.
double lingerSeconds(bool windowed) { return windowed ? kOutcomeOnScreen : 0.0; }

}

// An explicit --scene comes first, then the level to autoplay, whose scene is named by its number
// (level 7 is "7"), then the start-up scene.
std::string firstScene(const CommandLine& commandLine, const engine::SceneLoader& loader) {
    if (commandLine.scene) return *commandLine.scene;
    if (commandLine.autoplay) return std::to_string(*commandLine.autoplay);
    (void)loader;
    return kStartupScene;
}

// Written in the order given, so for a key named twice the later value is written last.
void writeStoredKeys(const CommandLine& commandLine, engine::Host& host) {
    for (const auto& [key, value] : commandLine.setPrefs) host.services().prefs->setInt(key, value);
    // Checked when the command line was read.
    for (const auto& [setting, value] : commandLine.adSettings) host.services().ads->set(setting, value);
}

// Runs after writeStoredKeys and does nothing for scenes that are not levels, nor for --autoplay.
void storeChosenLevel(const CommandLine& commandLine, const std::string& scene, engine::Host& host) {
    if (!commandLine.scene) return;
    const auto level = game::scenes::levelNumberOf(scene);
    if (!level || !game::flow::isLevel(*level)) return;
    // What the level selection stores before a level starts, so a clear pays and unlocks as in play.
    engine::SettingsStore& prefs = *host.services().prefs;
    // Set only when missing, so progress already stored, or given with --setpref, is kept. The
    // level below is overwritten in any case, as it must match the scene being started.
    if (!prefs.hasKey(game::keys::kClear)) prefs.setInt(game::keys::kClear, 1);
    prefs.setInt(game::keys::kLevel, *level);
}

void installAutopilot(const CommandLine& commandLine, engine::Host& host, bool windowed, std::ostream& out) {
    if (!commandLine.autoplay) return;
    const AutopilotRun run{*commandLine.autoplay, commandLine.budget, lingerSeconds(windowed)};
    if (!startAutopilot(host.runtime(), run, out)) std::cerr << "farmsim: --autoplay: this build has no autopilot\n";
}

// Returns an exit code when the recording file cannot be written, otherwise nothing.
std::optional<int> startRecording(const CommandLine& commandLine, const std::string& scene, engine::Host& host, bool windowed) {
    engine::RecordingHeader header = engine::captureRecordingHeader(host.services(), host.options().seed, windowed);
    header.launch.emplace_back("scene", scene);
    if (commandLine.autoplay) {
        header.launch.emplace_back("autoplay", std::to_string(*commandLine.autoplay));
        if (commandLine.budget) header.launch.emplace_back("budget", exactNumber(*commandLine.budget));
        header.launch.emplace_back("linger", exactNumber(lingerSeconds(windowed)));
    }
    // Scene files are read as the headless runner reads them, so that the scene changes at the same
    // frame when the recording is played back.
    host.runtime().setWaitForAsyncReads(true);
    engine::SessionRecorder& recorder = host.recorder();
    // The recorder runs even when no file was named, because a script may ask for the recording
    // later; --record additionally writes it to a file from the start.
    recorder.start(header);
    if (!commandLine.record) return std::nullopt;
    std::string error;
    if (!recorder.recordTo(*commandLine.record, error)) {
        std::cerr << "farmsim: --record: " << error << '\n';
        return 2;
    }
    return std::nullopt;
}

// Returns an empty text on success and also when the recording was made without the autopilot; any
// other text is the reason it cannot be played.
std::string installRecordedAutopilot(engine::Host& host, const engine::RecordingHeader& header, std::ostream& out) {
    const std::string* level = header.launchValue("autoplay");
    if (!level) return {};
    AutopilotRun run;
    // std::stoi and std::stod throw when the text does not start with a number or the number does
    // not fit.
    try {
        run.level = std::stoi(*level);
        if (const std::string* budget = header.launchValue("budget")) run.budgetSeconds = std::stod(*budget);
        if (const std::string* linger = header.launchValue("linger")) run.lingerSeconds = std::stod(*linger);
    } catch (const std::exception&) {
        return "the recording's autopilot settings are not numbers";
    }
    // The comparisons are negated so that NaN, which std::stod can read, is refused too. A linger
    // of 0 is valid: headless runs record it.
    if (run.level < 1 || run.level > game::flow::kLevelCount || (run.budgetSeconds && !(*run.budgetSeconds > 0.0)) ||
        !(run.lingerSeconds >= 0.0)) {
        return "the recording's autopilot settings are out of range";
    }
    if (!startAutopilot(host.runtime(), run, out)) return "the recording was played by the autopilot, which this build has not";
    return {};
}

std::optional<int> startFirstScene(const CommandLine& commandLine, engine::Host& host, bool windowed, std::ostream& out, bool record) {
    const std::string scene = firstScene(commandLine, host.loader());
    // Comes before anything is written, so a mistyped scene name leaves the stored settings as
    // they were.
    if (!host.loader().sceneExists(scene)) {
        if (commandLine.autoplay) {
            std::string levels;
            for (int level = 1; level <= game::flow::kLevelCount; ++level) {
                if (!host.loader().sceneExists(game::scenes::levelScene(level))) continue;
                levels += (levels.empty() ? "" : ", ") + std::to_string(level);
            }
            std::cerr << "farmsim: --autoplay " << *commandLine.autoplay << ": no such level; the levels it can play here are "
                      << (levels.empty() ? std::string("none") : levels) << '\n';
            return 2;
        }
        std::cerr << "farmsim: no scene '" << scene << "' in " << (host.options().dataRoot / "scenes").string() << '\n';
        // A scene the user named is a bad command line (2); a missing start-up scene is a data
        // problem (1).
        return commandLine.scene || commandLine.autoplay ? 2 : 1;
    }
    writeStoredKeys(commandLine, host);
    storeChosenLevel(commandLine, scene, host);
    installAutopilot(commandLine, host, windowed, out);
    // The recorder has to be running before the scene loads, or the recording would lack the
    // session's beginning.
    if (record || commandLine.record) {
        if (const auto failed = startRecording(commandLine, scene, host, windowed)) return failed;
    }
    if (!host.runtime().loadSceneNow(scene)) {
        std::cerr << "farmsim: the scene '" << scene << "' did not load (see the log above)\n";
        return 1;
    }
    return std::nullopt;
}

// A null file stands for standard input, which is what "-" leaves behind.
std::istream& ScriptSource::stream() const { return file ? *file : std::cin; }

std::optional<int> openScript(const CommandLine& commandLine, ScriptSource& out) {
    if (!commandLine.script || *commandLine.script == "-") return std::nullopt;
    std::error_code ec;
    // Opening a folder as a stream can succeed on Linux and fail only when read, so it is caught
    // here. With the error code a missing path does not throw; it falls through to the failed open
    // below.
    if (std::filesystem::is_directory(*commandLine.script, ec)) {
        std::cerr << "farmsim: the script '" << *commandLine.script << "' is a folder, not a file\n";
        return 2;
    }
    auto file = std::make_unique<std::ifstream>(*commandLine.script);
    if (!*file) {
        std::cerr << "farmsim: cannot read the script '" << *commandLine.script << "'\n";
        return 2;
    }
    out.file = std::move(file);
    return std::nullopt;
}

// The event is dereferenced unchecked because lifecycleValue has already refused unknown words.
std::vector<std::pair<long long, engine::AppEvent>> lifecycleSchedule(const CommandLine& commandLine) {
    std::vector<std::pair<long long, engine::AppEvent>> out;
    for (const auto& [frame, word] : commandLine.lifecycleEvents) out.emplace_back(frame, *engine::parseAppEvent(word));
    // The headless runner walks the list once, so frames must ascend: "contextloss@60" and
    // "background@30" come out as 30, 60. A stable sort keeps events of the same frame in
    // command-line order.
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return out;
}

}  // namespace farmsim
