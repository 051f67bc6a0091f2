#include "store_file.h"

#include <ctime>
#include <system_error>

namespace engine {

namespace {

std::string utcTimestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

bool isPresent(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found && !ec;
}

// The first free `<name>.corrupt-<stamp>[-N]`, checked together with its -wal and -shm names.
std::filesystem::path freeName(const std::filesystem::path& database) {
    const std::string base = database.string() + ".corrupt-" + utcTimestamp();
    for (int n = 1;; ++n) {
        const std::string candidate = n == 1 ? base : base + "-" + std::to_string(n);
        if (!isPresent(candidate) && !isPresent(candidate + "-wal") && !isPresent(candidate + "-shm")) return candidate;
    }
}

}  // namespace

MoveAsideResult moveAside(const std::filesystem::path& database) {
    MoveAsideResult result;
    if (!isPresent(database)) return result;
    const std::filesystem::path target = freeName(database);
    std::error_code ec;
    std::filesystem::rename(database, target, ec);
    if (ec) {
        result.error = ec.message();
        return result;
    }
    result.movedTo = target;
    // The companions belong to the moved file: left behind, SQLite would replay an old log into the
    // fresh store.
    for (const char* suffix : {"-wal", "-shm"}) {
        const std::filesystem::path companion = database.string() + suffix;
        if (!isPresent(companion)) continue;
        std::filesystem::rename(companion, target.string() + suffix, ec);
        if (ec && result.error.empty()) result.error = companion.filename().string() + ": " + ec.message();
    }
    return result;
}

}  // namespace engine
