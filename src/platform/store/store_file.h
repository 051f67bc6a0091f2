#pragma once
// File chores of the settings store that happen outside SQLite: moving an unusable database aside.
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// Renames `database` and its -wal and -shm companions to `<name>.corrupt-<UTC timestamp>` (plus a
// counter if that name is taken), so the player's data is kept for inspection and never deleted.
// Returns the new name of the main file, or the reason the move failed. A missing main file is not
// an error: there is nothing to move, and the result is empty.
struct MoveAsideResult {
    std::optional<std::filesystem::path> movedTo;
    std::string error;  // empty on success
};
MoveAsideResult moveAside(const std::filesystem::path& database);

}  // namespace engine
