#pragma once
// The settings store: string keys to 32-bit integers, kept in one SQLite database.
//
// A missing key reads 0. Every write is a committed transaction, so a crash or a killed process
// never loses a written value; setInts writes several keys in one, so the file holds all of them or
// none. Only a file that SQLite finds corrupt or not a database is moved aside (never deleted,
// reported in the log) for a fresh store. Any other file that cannot be opened for writing (a full
// disk, a file another process holds, a folder that cannot be written, a table of another shape
// that would refuse writes) is kept as it is and read, read-only, if it can be; else the run starts
// from an empty store in memory. A stored value that is not a 32-bit integer (a hand-edited file)
// reads as 0, with a log line when the store opens.
//
// A store that cannot save still takes every write, for this run only: what the player does plays
// on, but the write reports false (and logs why), and at the first such write the store says once,
// through the listener, that progress cannot be saved now. After a write on an open file failed (a disk that filled up),
// each later write tries again with everything not saved yet, in one transaction, so the file goes
// from one whole state to the next and never holds a part of an action.
//
// Reads come from a copy in memory, loaded at open and changed by each write, so the frame can read
// settings freely. The game is the file's only writer: what another process writes to the file
// while it is open shows from the next open on.
#include <filesystem>
#include <functional>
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
    // What the player is told while the store cannot save (a full disk, a file held elsewhere).
    static constexpr char kCannotSaveMessage[] = "Progress cannot be saved now";

    // In memory by choice (tests): nothing reaches the disk, and every write succeeds.
    explicit SettingsStore(Log& log);
    // The database file `prefs.db` in `folder` (created if needed).
    SettingsStore(Log& log, const std::filesystem::path& folder, Durability durability = Durability::Full);
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    int getInt(const std::string& key) const;  // missing reads 0
    // False (with a log line) when the write did not reach the file; it still holds for this run.
    bool setInt(const std::string& key, int value);
    // Several keys in one transaction: after any crash the file holds every one of them or none.
    bool setInts(const std::vector<std::pair<std::string, int>>& values);
    bool hasKey(const std::string& key) const;
    bool deleteKey(const std::string& key);  // for tests and the console; the game never deletes
    std::vector<std::pair<std::string, int>> all() const;

    bool isPersistent() const;  // a file backs the store, writable or not
    // An existing store that cannot be written now is opened read-only: it reads as it is.
    bool isReadOnly() const;
    // False while what is written is not kept beyond this run (a store fallen back to memory or
    // opened read-only, or a write that failed and has not been saved by a later one yet).
    bool savesWrites() const;
    // Called once: at the first write that did not reach the file.
    void setCannotSaveListener(std::function<void()> listener);
    const std::optional<std::filesystem::path>& file() const;

    // A key that comes from outside (the command line, the console): 1 to kMaxKeyLength letters,
    // digits, '_', '-' or '.', as the game's own keys are.
    static constexpr std::size_t kMaxKeyLength = 64;
    static bool isValidKey(const std::string& key);

private:
    struct Impl;
    std::unique_ptr<Impl> mImpl;
};

}  // namespace engine
