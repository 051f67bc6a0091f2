#include "user_data_folder.h"

#include <cstdlib>

#include <SDL.h>

namespace engine {

namespace fs = std::filesystem;

namespace {

// SDL's rule on desktop Linux, for when SDL cannot create the folder.
std::optional<fs::path> xdgDataFolder(const std::string& appName) {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / appName;
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local" / "share" / appName;
    return std::nullopt;
}

}  // namespace

std::optional<fs::path> userDataFolder(const std::string& appName) {
    // No organisation part: the folder is the app's own name, where earlier builds kept the store.
    if (char* pref = SDL_GetPrefPath("", appName.c_str())) {
        fs::path folder = fs::path(pref).lexically_normal();
        SDL_free(pref);
        if (!folder.has_filename()) folder = folder.parent_path();  // SDL ends it with a separator
        if (folder.is_absolute()) return folder;
    }
    return xdgDataFolder(appName);
}

}  // namespace engine
