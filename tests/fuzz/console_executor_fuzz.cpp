// Feeds arbitrary bytes to the whole automation console on a loaded scene of the game: the first
// byte picks the scene (a menu, the vehicle selection, a ground level, a flown level), the rest is a
// script whose lines run as `--script` runs them, commands, presses, prints and checks alike. Every
// line must end in an exit code (0, 1 or 2), never a crash, an escaping exception or a hang.
//
// Each input starts with an empty store and the ad networks as configured. Loading a level costs
// far more than running most inputs, so the scene is loaded afresh only when the input asks for
// another one than the last input left, and every kFreshSceneEvery inputs; a finding that needs the
// state an earlier input left replays with that input before it. Lines that only let time pass are
// skipped beyond half a second of frames, and so are the commands that write or read files of their
// own (a recording, a replay, a screenshot): a fuzzer's bytes would name any path on the machine.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include "platform/console/automation_console.h"
#include "platform/console/command_table.h"
#include "platform/console/script_line.h"
#include "platform/host/host.h"
#include "platform/lifecycle/app_lifecycle.h"
#include "platform/runtime/runtime.h"
#include "platform/sdk/ads_sdk.h"
#include "platform/store/settings_store.h"
#include "register_game.h"

namespace {

constexpr const char* kScenes[] = {"MainMenu", "CarSelection", "LevelSelect", "1", "4"};
constexpr std::size_t kMaxLines = 64;
constexpr long long kMaxFrames = 30;
constexpr double kMaxSeconds = 0.5;
constexpr int kFreshSceneEvery = 64;

std::unique_ptr<engine::Host> makeHost() {
    engine::HostOptions options;
    options.dataRoot = FARMSIM_DATA_ROOT;
    options.echoLog = false;
    options.seed = 1;
    auto host = std::make_unique<engine::Host>(options, game::registerGameComponents);
    host->runtime().setWaitForAsyncReads(true);
    // The start-up scene's ad manager, kept across loads as in a run of the game.
    if (!host->runtime().loadSceneFromText("Boot", R"({"objects": [{"name": "Ads", "components": [{"type": "AdsManager"}]}]})")) {
        __builtin_trap();
    }
    host->frames(1);
    return host;
}

struct Fixture {
    std::unique_ptr<engine::Host> host = makeHost();
    engine::ads::AdBehaviour configuredAds = host->services().ads->behaviour();
    int inputsOnThisScene = 0;
};

Fixture& fixture() {
    static Fixture instance;
    return instance;
}

// Whether the line names a file of its own, or only lets more time pass than an input may spend.
bool skipped(const std::string& text, int number, float timeScale) {
    try {
        const auto line = engine::splitScriptLine(text, number);
        if (!line) return false;
        const engine::ParsedCommand command = engine::parseCommand(*line);
        const std::string& name = command.spec->name;
        if (name == "record" || name == "replay" || name == "screenshot") return true;
        if (name == "frames") return command.args[0].integer > kMaxFrames;
        if (name == "wait") return command.args[0].number > kMaxSeconds;
        // A standing game clock makes waitgame spin for ten minutes of frames before it gives up.
        if (name == "waitgame") return command.args[0].number > kMaxSeconds || timeScale < 0.05f;
    } catch (const std::exception&) {
        // The console refuses the line itself.
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    Fixture& f = fixture();
    if (f.host->runtime().quitRequested()) {
        f.host = makeHost();  // a script that quit the game leaves nothing to run on
        f.configuredAds = f.host->services().ads->behaviour();
    }
    engine::Host& host = *f.host;
    for (const auto& [key, value] : host.services().prefs->all()) host.services().prefs->deleteKey(key);
    host.services().ads->behaviour() = f.configuredAds;
    host.services().ads->screen().setCloseSeconds(f.configuredAds.closeSeconds);
    host.services().lifecycle->post(engine::AppEvent::EnterForeground);
    const std::string scene = kScenes[data[0] % std::size(kScenes)];
    if (scene != host.runtime().activeSceneName() || ++f.inputsOnThisScene >= kFreshSceneEvery) {
        if (!host.runtime().loadSceneNow(scene)) __builtin_trap();
        f.inputsOnThisScene = 0;
    }
    host.runtime().time().setTimeScale(1.0f);

    std::ostringstream out;
    engine::AutomationConsole console(host, out);
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    std::size_t begin = 0;
    for (int number = 1; begin <= text.size() && number <= static_cast<int>(kMaxLines); ++number) {
        std::size_t end = text.find('\n', begin);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(begin, end - begin);
        begin = end + 1;
        if (line.size() > engine::AutomationConsole::kMaxLineLength) break;
        if (skipped(line, number, host.runtime().time().timeScale())) continue;
        const int code = console.runLine(line, number);
        if (code != engine::AutomationConsole::kPassed && code != engine::AutomationConsole::kFailed &&
            code != engine::AutomationConsole::kScriptError) {
            __builtin_trap();
        }
        if (host.runtime().quitRequested()) break;
    }
    return 0;
}
