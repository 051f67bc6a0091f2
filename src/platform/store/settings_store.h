#pragma once
// The settings store: string keys to 32-bit integers, kept in one SQLite database.
//
// A missing key reads 0. Every write is its own committed transaction, so a crash or a killed process
// never loses a written value. A file that cannot be opened or is corrupt is moved aside (never
// deleted), reported in the log, and a fresh store is started; if not even a fresh file can be
// made, this run keeps its settings in memory (isPersistent() is false). A stored value that is not
// a 32-bit integer (a hand-edited file) reads as 0, with a log line when the store opens.
//
// Reads come from a copy in memory, loaded at open and changed by each write once it has committed,
// so the frame can read settings freely. The game is the file's only writer: what another process
// writes to the file while it is open shows from the next open on.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Log;

class SettingsStore {
public:
    // How far a committed write is pushed before setInt returns. Full survives a power cut (the
    // game's choice: it writes rarely); Normal survives a crashed or killed process only.
    enum class Durability { Full, Normal };

    // In memory (tests): nothing reaches the disk.
    explicit SettingsStore(Log& log);
    // The database file `prefs.db` in `folder` (created if needed).
    SettingsStore(Log& log, const std::filesystem::path& folder, Durability durability = Durability::Full);
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    int getInt(const std::string& key) const;  // missing reads 0
    // False (with a log line) when the write did not reach the store: a read-only file, a full disk.
    bool setInt(const std::string& key, int value);
    bool hasKey(const std::string& key) const;
    void deleteKey(const std::string& key);  // for tests and the console; the game never deletes
    std::vector<std::pair<std::string, int>> all() const;

    bool isPersistent() const;
    // An existing store in a folder that cannot be written is opened read-only: it reads as it is,
    // and every write fails (setInt returns false).
    bool isReadOnly() const;
    const std::optional<std::filesystem::path>& file() const;

private:
    struct Impl;
    std::unique_ptr<Impl> mImpl;
};

}  // namespace engine
