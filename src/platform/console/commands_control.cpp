// Commands that run the game: scene loads, frames and waits, calls by name, stored keys, ads.
#include <limits>

#include "command_handlers.h"
#include "console_error.h"
#include "console_session.h"
#include "platform/core/log.h"
#include "platform/lifecycle/app_lifecycle.h"
#include "platform/object/component.h"
#include "platform/registry/registry.h"
#include "platform/registry/type_info.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene_loader.h"
#include "platform/sdk/ads_sdk.h"
#include "platform/store/settings_store.h"

namespace engine::console_commands {

namespace {
// Slack for sums of frame deltas: 60 frames of 1/60 s make one second.
constexpr double kTimeSlack = 1e-9;
// A `waitgame` gives up when the game clock has not moved for this long of unscaled time.
constexpr double kStillGameTimeLimit = 600.0;
}  // namespace

// A wrong or unknown name is the script's mistake and throws ScriptError before anything loads; a
// scene that exists but fails to load is a CheckFailure.
void load(ConsoleSession& s, const CommandInput& in) {
    const std::string& name = in.text(0);
    SceneLoader& loader = s.runtime().loader();
    if (!SceneLoader::isValidSceneName(name)) throw ScriptError("'" + name + "' is not a scene name");
    if (!loader.sceneExists(name)) throw ScriptError("no scene '" + name + "' (data/scenes/" + name + ".json)");
    // Counted before the load so that the difference afterwards picks out this load's own log
    // lines: 120 before and 123 after means the last 3 are quoted.
    const std::size_t before = s.log().tail().totalWritten();
    if (!s.runtime().loadSceneNow(name)) {
        // The scene exists but did not load: the game's data is at fault, and the log says why.
        const std::size_t written = s.log().tail().totalWritten() - before;
        std::string reason;
        for (const std::string& line : s.log().tail().last(written)) reason += (reason.empty() ? "" : "\n  ") + line;
        throw CheckFailure(reason.empty() ? "cannot load scene '" + name + "'" : reason);
    }
}

void frames(ConsoleSession& s, const CommandInput& in) {
    // A game that quits ends the run early without an error, and a count of 0 runs no frame. The
    // table has already capped the count.
    for (long long i = 0; i < in[0].integer && !s.gameQuit(); ++i) s.frame();
}

void wait(ConsoleSession& s, const CommandInput& in) {
    const GameTime& time = s.runtime().time();
    // The end is fixed once, while `time` refers to the runtime's live clock that the loop watches
    // between frames. The slack keeps a rounding shortfall in the summed deltas from costing one
    // extra frame, and `wait 0` runs none.
    const double until = time.unscaledClock() + in[0].number;
    while (time.unscaledClock() + kTimeSlack < until && !s.gameQuit()) s.frame();
}

// Waits on the game clock, which may stand still, so a second clock guards the loop. Each advance
// of game time, however small, restarts the 600 s count; slow motion therefore does not fail, but
// a time scale left at 0 does. Quitting ends the wait without an error.
void waitGame(ConsoleSession& s, const CommandInput& in) {
    const GameTime& time = s.runtime().time();
    const double start = time.gameClock();
    const double until = start + in[0].number;
    double lastClock = start;
    double stillSince = time.unscaledClock();
    while (time.gameClock() + kTimeSlack < until && !s.gameQuit()) {
        s.frame();
        if (time.gameClock() > lastClock) {
            lastClock = time.gameClock();
            stillSince = time.unscaledClock();
        } else if (time.unscaledClock() - stillSince + kTimeSlack >= kStillGameTimeLimit) {
            // Reports the game time gained before the standstill, for example 2 of 5 s, which
            // helps to place where the clock stopped.
            throw CheckFailure("game time stood still for 600 s of unscaled time (time scale " + formatNumber(time.timeScale()) +
                               ") after " + formatNumber(lastClock - start) + " of " + formatNumber(in[0].number) + " s");
        }
    }
}

void call(ConsoleSession& s, const CommandInput& in) {
    Component& target = s.address().component(in.text(0));
    const std::string& method = in.text(1);
    const std::string label = ConsoleAddressing::typeName(target) + "." + method;
    // A component may have no type info; that and an unlisted method both end in the same "has no
    // method" error.
    const MethodInfo* info = target.typeInfo() ? target.typeInfo()->findMethod(method) : nullptr;
    if (!info) throw ScriptError(ConsoleAddressing::typeName(target) + " has no method '" + method + "'");

    // The table can only mark this argument optional, because its type depends on the method. It
    // is therefore checked here against info->arg, as raw text.
    const ParsedArg& given = in[2];
    MethodArg arg;
    switch (info->arg) {
    case ArgKind::None:
        if (given.present) throw ScriptError(label + " takes no argument");
        break;
    case ArgKind::Int: {
        // A missing argument becomes an empty result and meets the same refusal as a malformed
        // one. The range is tested before the cast below, so 2147483648 is refused and not
        // wrapped.
        const auto value = given.present ? parseInteger(given.text) : std::nullopt;
        if (!value || *value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max()) {
            throw ScriptError(label + " takes a whole number" + (given.present ? ", not '" + given.text + "'" : ""));
        }
        arg = MethodArg::ofInt(static_cast<int>(*value));
        break;
    }
    case ArgKind::String:
        if (!given.present) throw ScriptError(label + " takes a text (\"\" for an empty one)");
        arg = MethodArg::ofString(given.text);
        break;
    }
    // Must stay a named local: it then lasts until callMethod has returned, whereas an unnamed
    // temporary would be gone before the call.
    Runtime::EventScope scope(&s.runtime());
    callMethod(target, method, arg, s.log());
}

namespace {

// Returns a reference into the command's input, valid as long as that input. In the message a key
// over 80 characters is cut to its first 77 plus "...", which keeps the quoted part at 80.
const std::string& keyOfPrefCommand(const CommandInput& in, const char* command) {
    const std::string& key = in.text(0);
    if (!SettingsStore::isValidKey(key)) {
        throw ScriptError(std::string(command) + ": '" + (key.size() > 80 ? key.substr(0, 77) + "..." : key) + "' is not a key (1 to " +
                          std::to_string(SettingsStore::kMaxKeyLength) + " letters, digits, '_', '-' or '.')");
    }
    return key;
}

// A write the store keeps for this run only (it cannot save now) is not one a script may count on.
void requireStoreWrite(ConsoleSession& s, bool saved, const std::string& what) {
    if (saved) return;
    // Quotes the newest log line as the reason, so nothing else should log between the write and
    // this check.
    const auto reason = s.log().tail().last(1);
    throw CheckFailure(what + " did not reach the store" + (reason.empty() ? std::string() : " (" + reason.front() + ")"));
}

}  // namespace

void setPref(ConsoleSession& s, const CommandInput& in) {
    const std::string& key = keyOfPrefCommand(in, "setpref");
    // The key was checked first, so a bad one never reaches the store. The cast keeps the value
    // whole, because the table admits only 32-bit integers here.
    requireStoreWrite(s, s.prefs("setpref").setInt(key, static_cast<int>(in[1].integer)), "the write of '" + key + "'");
}

void deletePref(ConsoleSession& s, const CommandInput& in) {
    const std::string& key = keyOfPrefCommand(in, "delpref");
    requireStoreWrite(s, s.prefs("delpref").deleteKey(key), "the removal of '" + key + "'");
}

void ads(ConsoleSession& s, const CommandInput& in) {
    // The table takes both words as they come, so a wrong setting or value shows up only in what
    // set returns.
    if (auto problem = s.ads("ads").set(in.text(0), in.text(1))) throw ScriptError("ads: " + *problem);
}

void lifecycle(ConsoleSession& s, const CommandInput& in) {
    // A host may run without this service, hence the test. The words in the table's `lifecycle`
    // row must all be known to parseAppEvent, since its result is dereferenced unchecked below.
    AppLifecycle* app = s.runtime().services().lifecycle;
    if (!app) throw ScriptError("lifecycle: this host has no application lifecycle");
    // The table already checked the word against the event names.
    app->post(*parseAppEvent(in.text(0)));
}

void screenshot(ConsoleSession& s, const CommandInput& in) {
    const std::filesystem::path file = in.text(0);
    // Tested before the headless case, so a bad name fails in both modes. The comparison is
    // case-sensitive: "a.PNG" is refused.
    if (file.extension() != ".png") throw ScriptError("screenshot: '" + in.text(0) + "' is not a .png file name");
    // A script runs the same headless and in the window; headless there is no picture to save.
    if (!s.driver().screenshot) {
        s.print("screenshot " + in.text(0) + " skipped: no window (headless)");
        return;
    }
    // An empty text from the driver means the picture was saved; otherwise the text is the reason
    // for the failed check.
    if (const std::string problem = s.driver().screenshot(file); !problem.empty()) throw CheckFailure("screenshot: " + problem);
    s.print("screenshot " + in.text(0));
}

}  // namespace engine::console_commands
