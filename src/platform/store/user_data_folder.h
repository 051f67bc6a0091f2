#pragma once
// Where the player's settings store lives by default: the platform's per-user folder for the app,
// as SDL gives it on every platform ($XDG_DATA_HOME/farmsim or ~/.local/share/farmsim on Linux, the
// app's internal storage on Android). --data-dir overrides it.
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The folder, created if missing. If the platform cannot make it (a read-only home), the path it
// would have used, so that the store reports the problem itself; none when there is no per-user
// location at all (no home folder).
std::optional<std::filesystem::path> userDataFolder(const std::string& appName);

}  // namespace engine
