#include "command_line.h"

#include <charconv>
#include <limits>

#include "platform/sdk/ad_behaviour.h"

namespace farmsim {

namespace {

std::optional<long long> wholeNumber(const std::string& text) {
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

} // namespace

std::string usageText() {
    return "usage: farmsim [options]\n"
           "\n"
           "With no options farmsim opens the window on the start-up scene.\n"
           "\n"
           "  --headless           run without a window or audio device\n"
           "  --script FILE        run the automation console script FILE ('-' reads standard input)\n"
           "  --scene NAME         start in scene NAME instead of the start-up scene\n"
           "  --frames N           run N frames, then exit\n"
           "  --validate           check every scene and prefab file, print each problem, then exit\n"
           "  --data-dir DIR       keep the settings in DIR (default: $XDG_DATA_HOME/farmsim or\n"
           "                       ~/.local/share/farmsim)\n"
           "  --data-root DIR      read the game's data files from DIR (default: the data/ folder the\n"
           "                       game was built with, else data/ next to the executable)\n"
           "  --seed N             seed the random numbers with N (1 or more; default: from the clock)\n"
           "  --autoplay LEVEL     let the autopilot play level LEVEL to its end, print its progress and the\n"
           "                       outcome, and exit (0 only if the level was cleared); headless or in the window\n"
           "  --budget SECONDS     the autopilot's budget in seconds of game time (default 900)\n"
           "  --setpref KEY=VALUE  write the stored key KEY (a whole number) before the first scene starts,\n"
           "                       e.g. --setpref car=2; may be given more than once\n"
           "  --ads SETTING=VALUE  set the simulated ad networks before the first scene, the console's\n"
           "                       'ads SETTING VALUE' with the value's words joined by ':', e.g.\n"
           "                       --ads fill=rewarded:off, --ads loadfail=all (on), --ads latency=0.5,\n"
           "                       --ads consent=required; may be given more than once\n"
           "  --screenshot FILE.png  save a frame to FILE.png and exit, with --frames N (window)\n"
           "  --stats              print the frame rate, draw calls and triangles (window)\n"
           "  --help               show this text\n"
           "\n"
           "Exit codes: 0 done (every expectation of a script held), 1 a failed expectation, a data\n"
           "problem or a scene that would not load, 2 a bad command line or script line.\n";
}

CommandLine parseCommandLine(const std::vector<std::string>& args) {
    CommandLine out;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string option = args[i];
        std::optional<std::string> inlineValue;  // --name=value
        if (const std::size_t eq = option.find('='); option.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = option.substr(eq + 1);
            option = option.substr(0, eq);
        }
        auto value = [&](const char* what) -> std::string {
            if (inlineValue) return *inlineValue;
            if (i + 1 >= args.size() || (args[i + 1].rfind("--", 0) == 0)) {
                throw CommandLineError(option + " needs " + what);
            }
            return args[++i];
        };
        auto noValue = [&] {
            if (inlineValue) throw CommandLineError(option + " takes no value");
        };

        if (option == "--help" || option == "-h") {
            noValue();
            out.help = true;
        } else if (option == "--headless") {
            noValue();
            out.headless = true;
        } else if (option == "--validate") {
            noValue();
            out.validate = true;
        } else if (option == "--script") {
            out.script = value("a FILE (or '-' for standard input)");
            if (out.script->empty()) throw CommandLineError("--script needs a FILE (or '-' for standard input)");
        } else if (option == "--scene") {
            out.scene = value("a scene NAME");
        } else if (option == "--data-dir") {
            out.dataDir = value("a folder DIR");
        } else if (option == "--data-root") {
            out.dataRoot = value("a folder DIR");
        } else if (option == "--seed") {
            const std::string text = value("a number N");
            const auto n = wholeNumber(text);
            if (!n || *n < 1 || *n > std::numeric_limits<unsigned>::max()) {
                throw CommandLineError("--seed: '" + text + "' is not a whole number from 1 to 4294967295");
            }
            out.seed = static_cast<unsigned>(*n);
        } else if (option == "--frames") {
            const std::string text = value("a number N");
            const auto n = wholeNumber(text);
            if (!n || *n < 0) throw CommandLineError("--frames: '" + text + "' is not a whole number >= 0");
            out.frames = *n;
        } else if (option == "--screenshot") {
            out.screenshot = value("a FILE.png");
            if (out.screenshot->extension() != ".png") throw CommandLineError("--screenshot needs a file name ending in .png");
        } else if (option == "--stats") {
            noValue();
            out.stats = true;
        } else if (option == "--autoplay") {
            const std::string text = value("a level number");
            const auto n = wholeNumber(text);
            if (!n || *n < 1 || *n > 99) throw CommandLineError("--autoplay: '" + text + "' is not a level number");
            out.autoplay = static_cast<int>(*n);
        } else if (option == "--budget") {
            const std::string text = value("a number of SECONDS");
            double seconds = 0.0;
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
            if (text.empty() || error != std::errc() || end != text.data() + text.size() || !(seconds > 0.0)) {
                throw CommandLineError("--budget: '" + text + "' is not a number of seconds above 0");
            }
            out.budget = seconds;
        } else if (option == "--setpref") {
            const std::string text = value("KEY=VALUE");
            const std::size_t eq = text.find('=');
            const auto n = eq == std::string::npos ? std::nullopt : wholeNumber(text.substr(eq + 1));
            if (eq == 0 || !n || *n < std::numeric_limits<int>::min() || *n > std::numeric_limits<int>::max()) {
                throw CommandLineError("--setpref: '" + text + "' is not KEY=VALUE with a whole number VALUE");
            }
            out.setPrefs.emplace_back(text.substr(0, eq), static_cast<int>(*n));
        } else if (option == "--ads") {
            const std::string text = value("SETTING=VALUE");
            const std::size_t eq = text.find('=');
            if (eq == std::string::npos || eq == 0) throw CommandLineError("--ads: '" + text + "' is not SETTING=VALUE");
            const std::string setting = text.substr(0, eq), settingValue = text.substr(eq + 1);
            engine::ads::AdBehaviour check;  // a bad setting is a command-line error, before anything starts
            if (auto problem = check.apply(setting, settingValue)) throw CommandLineError("--ads: " + *problem);
            out.adSettings.emplace_back(setting, settingValue);
        } else {
            if (option.rfind("-", 0) == 0) throw CommandLineError("unknown option '" + args[i] + "'");
            throw CommandLineError("unexpected argument '" + args[i] + "'");
        }
    }

    if (out.help) return out;
    if (out.validate && (out.script || out.scene || out.frames || out.autoplay || !out.setPrefs.empty())) {
        throw CommandLineError("--validate runs on its own (only --data-root goes with it)");
    }
    if ((out.screenshot || out.stats) && (out.headless || out.script || out.validate)) {
        throw CommandLineError(std::string(out.screenshot ? "--screenshot" : "--stats") + " needs the window (not --headless or --script)");
    }
    if (out.screenshot && !out.frames) throw CommandLineError("--screenshot needs --frames N (the frame to save)");
    if (out.autoplay && (out.script || out.scene)) {
        throw CommandLineError("--autoplay plays its level on its own (not with --script or --scene)");
    }
    if (out.autoplay && out.headless && out.frames) {
        throw CommandLineError("--autoplay ends by itself headless: give it a --budget instead of --frames");
    }
    if (out.budget && !out.autoplay) throw CommandLineError("--budget goes with --autoplay");
    if (out.script && out.frames) {
        throw CommandLineError("--frames and --script do not go together: use the script's own 'frames N'");
    }
    return out;
}

} // namespace farmsim
