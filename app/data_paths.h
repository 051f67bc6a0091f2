#pragma once
// Where farmsim finds the game's data files and keeps the player's settings.
#include <filesystem>
#include <optional>

namespace farmsim {

// The game's data/ folder: the source tree's one the game was built with, else data/ next to the
// executable (an installed copy).
std::filesystem::path defaultDataRoot(const char* argv0);
// The player's data folder: the platform's per-user folder for the game ($XDG_DATA_HOME/farmsim, else
// ~/.local/share/farmsim on Linux; the app's internal storage on Android); none without a home.
std::optional<std::filesystem::path> defaultDataDir();

}  // namespace farmsim
