/*
 * Works out where the game's files lie by trying places in turn; the caller has to check that the
 * data folder it gets exists.
 */
#include "data_paths.h"

#include <system_error>

#include "platform/store/user_data_folder.h"

#if defined(__ANDROID__)
#include <SDL.h>
#endif

namespace farmsim {

namespace fs = std::filesystem;

namespace {
fs::path executableDir(const char* argv0) {
    std::error_code ec;
    // On Linux this link names the running binary however it was started. argv[0] may be a bare
    // name found through PATH, so it is only the fallback.
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) return self.parent_path();
    return fs::absolute(argv0 ? argv0 : ".", ec).parent_path();
}
}  // namespace

fs::path defaultDataRoot(const char* argv0) {
#if defined(__ANDROID__)
    // GameActivity unpacks the APK's data/ into the app's internal storage before the game starts.
    (void)argv0;
    if (const char* internal = SDL_AndroidGetInternalStoragePath()) return fs::path(internal) / "data";
#endif
#ifdef FARMSIM_DATA_ROOT
    std::error_code ec;
    // The path is fixed at build time and may not exist where the game runs, so it counts only if
    // the folder is there.
    if (fs::is_directory(FARMSIM_DATA_ROOT, ec)) return FARMSIM_DATA_ROOT;
#endif
    return executableDir(argv0) / "data";
}

std::optional<fs::path> defaultDataDir() { return engine::userDataFolder("farmsim"); }

}  // namespace farmsim
