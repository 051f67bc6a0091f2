/*
 * Turns the program's arguments into a CommandLine, or throws a CommandLineError whose text tells
 * the user what to mend. parseCommandLine looks each argument up in the table from options(),
 * works out its value and hands it to that entry's apply function, which checks it and stores it
 * in the result. The converters above the table do the checks that take more than a line. Once the
 * arguments are read, a second pass refuses combinations that contradict each other. usageText
 * prints the same table, so an option added there is both parsed and documented.
 */
#include "command_line.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "platform/lifecycle/app_lifecycle.h"
#include "platform/sdk/ad_behaviour.h"
#include "platform/store/settings_store.h"

namespace farmsim {

namespace {

// Takes the text as a number when from_chars uses up all of it: "12" gives 12, while "12x", " 12"
// and "+12" give nothing, and so does a number too large for long long. Negative numbers pass, so
// each caller checks its own range.
std::optional<long long> wholeNumber(const std::string& text) {
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// One line of the table per option: its name, its argument (none for a switch), its help text
// (lines after the first are continuations) and what it does with its value. --help is printed from
// this table and parsing goes by it, so the two cannot drift apart.
struct Option {
    const char* name;
    // findOption tests this for null before comparing, as building the comparison from a null
    // pointer would be undefined.
    const char* alias;     // another spelling, or null
    // Null or not also steers the parser: with null, a value is refused; otherwise one must
    // follow.
    const char* argument;  // shown in the help, e.g. "FILE"; null for a switch
    // Completes the sentence "--frames needs a number N"; a switch leaves it null because that
    // message is not reached for it.
    const char* needs;     // for the message when the value is missing
    bool repeatable;       // may be given more than once (each adds one); any other value option only once
    std::vector<const char*> help;
    // A plain function pointer, so the table's lambdas must not capture anything. A switch is
    // called with an empty string; an option with an argument throws CommandLineError when its
    // value is bad.
    void (*apply)(CommandLine& out, const std::string& value);
};

// The range is tested on the long long, before the cast: 4294967296 is refused here, where the
// cast alone would wrap it to 0.
unsigned seedValue(const std::string& text) {
    const auto n = wholeNumber(text);
    if (!n || *n < 1 || *n > std::numeric_limits<unsigned>::max()) {
        throw CommandLineError("--seed: '" + text + "' is not a whole number from 1 to 4294967295");
    }
    return static_cast<unsigned>(*n);
}

// A day of game time: far beyond any level, and a run that still ends.
constexpr double kMaxBudgetSeconds = 86400.0;

// from_chars also reads "nan" and "inf" as numbers. The range tests are written as negated
// comparisons because every comparison with NaN is false: !(seconds > 0.0) is then true and the
// value is refused. Infinity fails the upper limit.
double budgetValue(const std::string& text) {
    double seconds = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !(seconds > 0.0) || !(seconds <= kMaxBudgetSeconds)) {
        throw CommandLineError("--budget: '" + text + "' is not a number of seconds above 0 and at most 86400");
    }
    return seconds;
}

// A long value shown in a message: its start and its length.
std::string shortened(const std::string& text) {
    // A text of 100 characters is shown as its first 80 followed by "... (100 characters)"; one of
    // exactly 80 is shown whole.
    constexpr std::size_t kShown = 80;
    return text.size() <= kShown ? text : text.substr(0, kShown) + "... (" + std::to_string(text.size()) + " characters)";
}

// Splits at the first '=': "car=2" gives the key "car" and the number 2, while "a=b=3" is refused
// because "b=3" is not a number.
std::pair<std::string, int> prefValue(const std::string& text) {
    const std::size_t eq = text.find('=');
    const auto n = eq == std::string::npos ? std::nullopt : wholeNumber(text.substr(eq + 1));
    // A text without '=' leaves n empty and is refused here, so eq is a real position from here
    // on. The int limits are checked before the narrowing cast at the end.
    if (eq == 0 || !n || *n < std::numeric_limits<int>::min() || *n > std::numeric_limits<int>::max()) {
        throw CommandLineError("--setpref: '" + shortened(text) + "' is not KEY=VALUE with a whole number VALUE");
    }
    std::string key = text.substr(0, eq);
    // Checked on its own so that the message can name the key rather than the whole text; the key
    // is shortened because an overlong one is among the things refused.
    if (!engine::SettingsStore::isValidKey(key)) {
        throw CommandLineError("--setpref: '" + shortened(key) + "' is not a key (1 to " +
                               std::to_string(engine::SettingsStore::kMaxKeyLength) + " letters, digits, '_', '-' or '.')");
    }
    return {std::move(key), static_cast<int>(*n)};
}

// "background@30" gives frame 30 and the word "background". The event is parsed here just to check
// it and is kept as a word; lifecycleSchedule parses it again and relies on this check having
// passed.
std::pair<long long, std::string> lifecycleValue(const std::string& text) {
    const std::size_t at = text.find('@');
    const auto frame = at == std::string::npos ? std::nullopt : wholeNumber(text.substr(at + 1));
    // Frames count from 1, so 0 is refused. The order matters little to the user but keeps the
    // event from being parsed when there is no '@' or no number after it.
    if (!frame || *frame < 1 || !engine::parseAppEvent(text.substr(0, at))) {
        throw CommandLineError("--lifecycle: '" + text + "' is not EVENT@N with EVENT one of " + std::string(engine::kAppEventWords) +
                               " and N a frame number");
    }
    return {*frame, text.substr(0, at)};
}

// SETTING=VALUE for the simulated ad networks, checked here so a bad one stops the run before it starts.
std::pair<std::string, std::string> adSettingValue(const std::string& text) {
    const std::size_t eq = text.find('=');
    if (eq == std::string::npos || eq == 0) throw CommandLineError("--ads: '" + text + "' is not SETTING=VALUE");
    std::pair<std::string, std::string> setting{text.substr(0, eq), text.substr(eq + 1)};
    // A throwaway object that exists to judge the setting; the pair itself is returned as text and
    // reaches the host's ad networks later, in writeStoredKeys. Each setting is judged against a
    // fresh object, so earlier --ads options have no say in it.
    engine::ads::AdBehaviour check;
    if (auto problem = check.apply(setting.first, setting.second)) throw CommandLineError("--ads: " + *problem);
    return setting;
}

// The table is built on the first call and lives until the program ends, so pointers to its
// entries stay valid. parseCommandLine depends on that: it keeps such pointers and compares them
// to find repeated options.
const std::vector<Option>& options() {
    static const std::vector<Option> table = {
        {"--headless",
         nullptr,
         nullptr,
         nullptr,
         false,
         {"run without a window or audio device"},
         [](CommandLine& out, const std::string&) { out.headless = true; }},
        {"--script",
         nullptr,
         "FILE",
         "a FILE (or '-' for standard input)",
         false,
         {"run the automation console script FILE ('-' reads standard input), in the window (its frames are",
          "the window's and 'screenshot FILE' saves what it shows) or with --headless"},
         [](CommandLine& out, const std::string& v) {
             // An empty value can still arrive here, from "--script=" or from an empty quoted
             // argument; the parser checks that a value is present, not that it has text.
             if (v.empty()) throw CommandLineError("--script needs a FILE (or '-' for standard input)");
             out.script = v;
         }},
        {"--scene",
         nullptr,
         "NAME",
         "a scene NAME",
         false,
         {"start in scene NAME instead of the start-up scene"},
         [](CommandLine& out, const std::string& v) { out.scene = v; }},
        {"--frames",
         nullptr,
         "N",
         "a number N",
         false,
         {"run N frames, then exit"},
         [](CommandLine& out, const std::string& v) {
             // Zero is accepted and counts as given: later checks ask whether frames holds a
             // value, not whether it is above zero.
             const auto n = wholeNumber(v);
             if (!n || *n < 0) throw CommandLineError("--frames: '" + v + "' is not a whole number >= 0");
             out.frames = *n;
         }},
        {"--validate",
         nullptr,
         nullptr,
         nullptr,
         false,
         {"check every scene and prefab file, print each problem, then exit"},
         [](CommandLine& out, const std::string&) { out.validate = true; }},
        {"--data-dir",
         nullptr,
         "DIR",
         "a folder DIR",
         false,
         {"keep the settings in DIR (default: $XDG_DATA_HOME/farmsim or", "~/.local/share/farmsim)"},
         [](CommandLine& out, const std::string& v) {
             if (v.empty()) throw CommandLineError("--data-dir needs a folder DIR, not an empty name");
             out.dataDir = v;
         }},
        {"--data-root",
         nullptr,
         "DIR",
         "a folder DIR",
         false,
         {"read the game's data files from DIR (default: the data/ folder the", "game was built with, else data/ next to the executable)"},
         [](CommandLine& out, const std::string& v) {
             if (v.empty()) throw CommandLineError("--data-root needs a folder DIR, not an empty name");
             out.dataRoot = v;
         }},
        {"--seed",
         nullptr,
         "N",
         "a number N",
         false,
         {"seed the random numbers with N (1 or more; default: from the clock)"},
         [](CommandLine& out, const std::string& v) { out.seed = seedValue(v); }},
        {"--autoplay",
         nullptr,
         "LEVEL",
         "a level number",
         false,
         {"let the autopilot play level LEVEL to its end, print its progress and the",
          "outcome, and exit (0 only if the level was cleared); headless or in the window"},
         [](CommandLine& out, const std::string& v) {
             // A check of the form only. Whether the level has a scene in the data folder is found
             // out later by startFirstScene, which can then list the levels that do.
             const auto n = wholeNumber(v);
             if (!n || *n < 1 || *n > 99) throw CommandLineError("--autoplay: '" + v + "' is not a level number");
             out.autoplay = static_cast<int>(*n);
         }},
        {"--budget",
         nullptr,
         "SECONDS",
         "a number of SECONDS",
         false,
         {"the autopilot's budget in seconds of game time (default 900, at most 86400)"},
         [](CommandLine& out, const std::string& v) { out.budget = budgetValue(v); }},
        {"--setpref",
         nullptr,
         "KEY=VALUE",
         "KEY=VALUE",
         true,
         {"write the stored key KEY (1 to 64 letters, digits, '_', '-' or '.') as the whole",
          "number VALUE before the first scene starts, e.g. --setpref car=2; may be given", "more than once"},
         [](CommandLine& out, const std::string& v) { out.setPrefs.push_back(prefValue(v)); }},
        {"--ads",
         nullptr,
         "SETTING=VALUE",
         "SETTING=VALUE",
         true,
         {"set the simulated ad networks before the first scene, the console's",
          "'ads SETTING VALUE' with the value's words joined by ':', e.g.",
          "--ads fill=rewarded:off, --ads loadfail=all (on), --ads latency=0.5,", "--ads consent=required; may be given more than once"},
         [](CommandLine& out, const std::string& v) { out.adSettings.push_back(adSettingValue(v)); }},
        {"--screenshot",
         nullptr,
         "FILE.png",
         "a FILE.png",
         false,
         {"save a frame to FILE.png and exit, with --frames N (window)"},
         [](CommandLine& out, const std::string& v) {
             // The comparison is exact, so "shot.PNG" is refused. Storing before checking does no
             // harm, as the exception discards the whole CommandLine.
             out.screenshot = v;
             if (out.screenshot->extension() != ".png") throw CommandLineError("--screenshot needs a file name ending in .png");
         }},
        {"--stats",
         nullptr,
         nullptr,
         nullptr,
         false,
         {"print the frame rate, draw calls and triangles (window)"},
         [](CommandLine& out, const std::string&) { out.stats = true; }},
        {"--lifecycle",
         nullptr,
         "EVENT@N",
         "EVENT@N",
         true,
         {"post a phone's lifecycle EVENT before frame N (with --frames N):",
          "background, foreground, lowmemory or contextloss; may be given more", "than once"},
         [](CommandLine& out, const std::string& v) { out.lifecycleEvents.push_back(lifecycleValue(v)); }},
        {"--record",
         nullptr,
         "FILE",
         "a FILE",
         false,
         {"record the session to FILE as it is played (window or headless): what",
          "enters the game, frame by frame, with checks of its state"},
         [](CommandLine& out, const std::string& v) {
             if (v.empty()) throw CommandLineError("--record needs a FILE, not an empty name");
             out.record = v;
         }},
        {"--replay",
         nullptr,
         "FILE",
         "a FILE",
         false,
         {"play the recording FILE back (headless, or in the window) with the settings",
          "kept in memory; exits 1 at the first frame whose state differs from the", "recording's, naming what differs"},
         [](CommandLine& out, const std::string& v) {
             if (v.empty()) throw CommandLineError("--replay needs a FILE, not an empty name");
             out.replay = v;
         }},
        {"--help", "-h", nullptr, nullptr, false, {"show this text"}, [](CommandLine& out, const std::string&) { out.help = true; }},
    };
    return table;
}

// Names must match in full; abbreviations are not recognised. Returns a pointer into the static
// table, or null for an unknown name.
const Option* findOption(const std::string& name) {
    for (const Option& o : options()) {
        if (name == o.name || (o.alias && name == o.alias)) return &o;
    }
    return nullptr;
}

}  // namespace

std::string usageText() {
    // The column where help texts begin, counted from 0.
    constexpr std::size_t kHelpColumn = 23;
    std::string text =
        "usage: farmsim [options]\n"
        "\n"
        "With no options farmsim opens the window on the start-up scene.\n"
        "\n";
    for (const Option& o : options()) {
        std::string left = std::string("  ") + o.name + (o.argument ? std::string(" ") + o.argument : "");
        // Pads to the help column but keeps at least two spaces. "  --seed N" is 10 characters and
        // gets 13 spaces; "  --screenshot FILE.png" already fills 23, so it gets 2 and its text
        // starts further right. The test also keeps the unsigned subtraction from going below
        // zero.
        left += std::string(left.size() + 2 <= kHelpColumn ? kHelpColumn - left.size() : 2, ' ');
        for (std::size_t i = 0; i < o.help.size(); ++i) {
            text += (i == 0 ? left : std::string(kHelpColumn, ' ')) + o.help[i] + "\n";
        }
    }
    return text +
           "\n"
           "Exit codes: 0 done (every expectation of a script held), 1 a failed expectation, a data\n"
           "problem or a scene that would not load, 2 a bad command line or script line.\n";
}

// Accepts "--name value" and "--name=value". Errors in a single option come out first, in the
// order of the arguments; the checks on combinations follow once all are read.
CommandLine parseCommandLine(const std::vector<std::string>& args) {
    CommandLine out;
    // Table entries met so far, compared by address.
    std::vector<const Option*> given;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string option = args[i];
        std::optional<std::string> inlineValue;  // --name=value
        // Splits at the first '=' so that the value may contain more of them: "--setpref=car=2"
        // becomes "--setpref" with "car=2". A text that does not begin with "--" is left whole.
        if (const std::size_t eq = option.find('='); option.rfind("--", 0) == 0 && eq != std::string::npos) {
            // "--script=" yields an empty value, which differs from no value: the next argument is
            // then not taken in its place.
            inlineValue = option.substr(eq + 1);
            option = option.substr(0, eq);
        }
        const Option* spec = findOption(option);
        if (!spec) {
            // A leading dash suggests a mistyped option, anything else a stray word; the message
            // quotes the argument as it was typed, value included.
            if (option.rfind("-", 0) == 0) throw CommandLineError("unknown option '" + args[i] + "'");
            throw CommandLineError("unexpected argument '" + args[i] + "'");
        }
        // A second value would silently replace the first: say so instead.
        if (spec->argument && !spec->repeatable && std::find(given.begin(), given.end(), spec) != given.end()) {
            throw CommandLineError(std::string(spec->name) + " is given more than once");
        }
        given.push_back(spec);
        std::string value;
        if (!spec->argument) {
            if (inlineValue) throw CommandLineError(option + " takes no value");
        } else if (inlineValue) {
            value = *inlineValue;
        } else {
            // A following "--..." is taken for the next option, so "--script --headless" reports a
            // missing FILE. A single dash passes: "-" can name standard input, and "--frames -5"
            // gets the message about its range. A value that does start with "--" can be given as
            // "--name=value".
            if (i + 1 >= args.size() || (args[i + 1].rfind("--", 0) == 0)) throw CommandLineError(option + " needs " + spec->needs);
            // Steps over the value, so that the loop does not read it as an option of its own.
            value = args[++i];
        }
        spec->apply(out, value);
    }

    // Help wins over the checks below, so "--help --budget 5" still shows the text; a bad value
    // has already thrown in the loop.
    if (out.help) return out;
    if (out.validate && (out.script || out.scene || out.frames || out.autoplay || !out.setPrefs.empty())) {
        throw CommandLineError("--validate runs on its own (only --data-root goes with it)");
    }
    if ((out.screenshot || out.stats) && (out.headless || out.script || out.validate)) {
        throw CommandLineError(std::string(out.screenshot ? "--screenshot" : "--stats") +
                               " needs the window and no script (a script takes its pictures with 'screenshot FILE')");
    }
    // The events are tied to frame numbers, and the headless runner posts them in its counted
    // loop, which runs only with --frames.
    if (!out.lifecycleEvents.empty() && !out.frames) throw CommandLineError("--lifecycle needs --frames N");
    if (out.screenshot && !out.frames) throw CommandLineError("--screenshot needs --frames N (the frame to save)");
    // Both would take over: firstScene prefers --scene to the level, and the headless runner runs
    // a script before it looks at --autoplay.
    if (out.autoplay && (out.script || out.scene)) {
        throw CommandLineError("--autoplay plays its level on its own (not with --script or --scene)");
    }
    // The headless runner handles --autoplay first and would never reach the frame count. In a
    // window the two may be combined.
    if (out.autoplay && out.headless && out.frames) {
        throw CommandLineError("--autoplay ends by itself headless: give it a --budget instead of --frames");
    }
    if (out.budget && !out.autoplay) throw CommandLineError("--budget goes with --autoplay");
    // The scene, the autopilot's level and its timing come from the recording's header. --budget
    // is not listed because the check above has already refused it without --autoplay, which is
    // refused here.
    if (out.replay && (out.script || out.scene || out.autoplay || out.record || out.frames || out.seed || !out.setPrefs.empty() ||
                       !out.adSettings.empty() || !out.lifecycleEvents.empty() || out.screenshot || out.validate)) {
        throw CommandLineError(
            "--replay plays its recording as it was made: it takes no --script, --scene, --autoplay, --record, "
            "--frames, --seed, --setpref, --ads, --lifecycle or --screenshot");
    }
    if (out.record && out.validate) throw CommandLineError("--validate runs on its own (only --data-root goes with it)");
    // The headless runner returns the script's result before it gets to the frame count, so the
    // number would have no effect.
    if (out.script && out.frames) {
        throw CommandLineError("--frames and --script do not go together: use the script's own 'frames N'");
    }
    return out;
}

}  // namespace farmsim
