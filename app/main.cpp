// farmsim: the game's executable. `farmsim --help` lists the options.
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

// On Android this turns main below into SDL_main, the function SDL's activity looks up in libmain.so
// and calls on the game's thread; elsewhere it changes nothing.
#include <SDL_main.h>

#include "command_line.h"
#include "data_paths.h"
#include "headless_runner.h"
#include "validate_data.h"
#include "window_runner.h"

namespace {

int run(int argc, char* argv[]) {
    farmsim::CommandLine commandLine;
    try {
        commandLine = farmsim::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const farmsim::CommandLineError& e) {
        std::cerr << "farmsim: " << e.what() << "\n(farmsim --help lists the options)\n";
        return 2;
    }
    if (commandLine.help) {
        std::cout << farmsim::usageText();
        return 0;
    }

    engine::HostOptions options;
    options.dataRoot = commandLine.dataRoot.value_or(farmsim::defaultDataRoot(argc > 0 ? argv[0] : nullptr));
    options.seed = commandLine.seed.value_or(0);
    options.headless = true;
    if (!std::filesystem::is_directory(options.dataRoot)) {
        std::cerr << "farmsim: the data folder " << options.dataRoot.string() << " does not exist (see --data-root)\n";
        return 2;
    }

    if (commandLine.validate) return farmsim::validateData(options);

    options.prefsDir = commandLine.dataDir ? commandLine.dataDir : farmsim::defaultDataDir();
    if (!options.prefsDir) {
        std::cerr << "farmsim: no home folder to keep the settings in; give one with --data-dir DIR\n";
        return 2;
    }
    if (!commandLine.headless) return farmsim::runWindowed(commandLine, options);
    return farmsim::runHeadless(commandLine, options);
}

}  // namespace

// run catches only CommandLineError, and only around the parsing; other exceptions arrive here and
// give exit code 1.
int main(int argc, char* argv[]) {
    // Whatever escapes the game ends it with one clear line, never an abort and a core file.
    try {
        return run(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "farmsim: " << e.what() << '\n';
    } catch (...) {
        std::cerr << "farmsim: stopped by an unknown error\n";
    }
    return 1;
}
