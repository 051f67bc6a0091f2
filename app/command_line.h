#pragma once
// The farmsim command line: what each option means, and the checks that turn a bad command line
// into a clear message (exit code 2).
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace farmsim {

struct CommandLine {
    bool help = false;
    bool headless = false;
    bool validate = false;
    std::optional<std::string> script;              // a file, or "-" for standard input
    std::optional<std::string> scene;               // the first scene instead of the start-up scene
    std::optional<std::filesystem::path> dataDir;   // the settings folder
    std::optional<std::filesystem::path> dataRoot;  // the game's data/ folder
    std::optional<unsigned> seed;
    std::optional<long long> frames;
    std::optional<std::filesystem::path> screenshot;    // window: save the last of --frames N frames
    bool stats = false;                                 // window: print fps, draw calls, triangles
    std::optional<int> autoplay;                        // the level the autopilot plays
    std::optional<double> budget;                       // the autopilot's budget, seconds of game time
    std::vector<std::pair<std::string, int>> setPrefs;  // stored keys written before the first scene
    // A phone's lifecycle events, each posted before frame N: "background@30", "contextloss@60".
    std::vector<std::pair<long long, std::string>> lifecycleEvents;
    std::vector<std::pair<std::string, std::string>> adSettings;  // simulated ad networks, before the first scene
    std::optional<std::filesystem::path> record;                  // write the session's recording to this file as it goes
    std::optional<std::filesystem::path> replay;                  // play this recording instead of taking input
};

struct CommandLineError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// `args` without the program name. Throws CommandLineError.
CommandLine parseCommandLine(const std::vector<std::string>& args);
std::string usageText();

}  // namespace farmsim
