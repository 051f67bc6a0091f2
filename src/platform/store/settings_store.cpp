#include "settings_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <limits>
#include <map>
#include <stdexcept>
#include <system_error>

#include "platform/core/log.h"
#include "sqlite_connection.h"
#include "store_file.h"
#include "store_shape.h"

namespace engine {

namespace {

constexpr const char* kFileName = "prefs.db";

constexpr const char* kCreateTable = "CREATE TABLE IF NOT EXISTS kv(k TEXT PRIMARY KEY, v INTEGER NOT NULL) WITHOUT ROWID";
constexpr const char* kUpsert = "INSERT INTO kv(k, v) VALUES(?1, ?2) ON CONFLICT(k) DO UPDATE SET v = excluded.v";
constexpr const char* kDelete = "DELETE FROM kv WHERE k = ?1";
constexpr const char* kSelectAll = "SELECT k, v FROM kv ORDER BY k";

// A file whose table the store must not write to; it is kept and read, like a file that cannot be written.
struct NotTheStoreShape : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Only what SQLite itself finds broken is moved aside: any other failure (a full disk, a lock, a
// folder that cannot be written) says nothing about the file, which may well hold the player's coins.
bool isBroken(int code) { return code == SQLITE_CORRUPT || code == SQLITE_NOTADB; }

// Busy or locked means another process holds the file right now.
bool isInUse(int code) { return code == SQLITE_BUSY || code == SQLITE_LOCKED; }

// Whether `path` holds no store yet: no file, or an empty one (which SQLite reads as a new database).
bool holdsNoStore(const std::string& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    return ec || size == 0;
}

const char* synchronousPragma(SettingsStore::Durability durability) {
    return durability == SettingsStore::Durability::Full ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL";
}

void checkShape(SqliteConnection& db) {
    if (const auto problem = shapeProblem(db)) throw NotTheStoreShape(*problem);
}

// One key's new value, or its removal.
struct Change {
    std::string key;
    std::optional<int> value;
};

std::string keyList(const std::vector<Change>& changes) {
    std::string out;
    for (const Change& c : changes) out += (out.empty() ? "'" : ", '") + c.key + "'";
    return out;
}

}  // namespace

struct SettingsStore::Impl {
    enum class Mode {
        File,          // a file open for writing
        ReadOnly,      // a file that reads but cannot be written now
        Memory,        // no file could be used: this run's settings live in memory
        ChosenMemory,  // in memory by choice (tests): a write there is a saved write
    };

    Log& log;
    std::optional<std::filesystem::path> file;
    std::unique_ptr<SqliteConnection> db;
    std::unique_ptr<SqliteStatement> upsert, remove, selectAll;
    // Every stored key and its value, read once at open and changed by every write, so reads never
    // touch the file (nor its locks).
    std::map<std::string, int, std::less<>> values;
    // What this run has written and not saved yet (a removal as no value): it goes with the next
    // write that can reach the file, in the same transaction.
    std::map<std::string, std::optional<int>, std::less<>> unsaved;
    Mode mode = Mode::ChosenMemory;
    bool saving = true;
    std::string whyNotSaving;  // for the log line of each write that is not saved
    bool told = false;
    std::function<void()> cannotSave;

    explicit Impl(Log& l) : log(l) {}

    // Opens `path` as a store and checks it; throws SqliteError or NotTheStoreShape if it cannot
    // serve as one.
    void open(const std::string& path, Durability durability) {
        close();
        const bool onDisk = path != ":memory:";
        const bool fresh = onDisk && holdsNoStore(path);
        db = std::make_unique<SqliteConnection>(path);
        // SQLite opens a file it may not write for reading instead, and says so only at the first write.
        if (onDisk && db->isReadOnly()) throw SqliteError(SQLITE_READONLY, "the file cannot be written");
        if (fresh) {
            createStore(durability);
        } else if (onDisk) {
            db->keepLogOnClose(true);
            // Checked before anything is changed, so a file the store will not use stays as it was.
            checkPages(*db);
            checkShape(*db);
            // WAL: a commit appends to the log, and a torn append is discarded on the next open.
            db->rows("PRAGMA journal_mode=WAL");
            db->execute(synchronousPragma(durability));
        }
        db->execute(kCreateTable);
        prepareStatements();
        loadValues();
        db->keepLogOnClose(false);  // sound: closing may fold the log back into the file again
    }

    // A new file holds nothing that can be lost, so its header, log mode and table are written without
    // a sync each (seven on the usual path), then made durable at once by folding the log into the
    // file: the log, its folder (which also records the new file) and the file are synced. Only then
    // can the first write be acknowledged. A power cut before that leaves an empty or unreadable
    // file, which the next start sets aside and makes again; a killed process leaves a store that
    // opens as usual.
    void createStore(Durability durability) {
        db->keepLogOnClose(true);
        db->execute("PRAGMA synchronous=OFF");
        db->rows("PRAGMA journal_mode=WAL");
        checkShape(*db);  // another process may have made the file since it was found empty
        db->execute(kCreateTable);
        db->execute(synchronousPragma(durability));
        db->rows("PRAGMA wal_checkpoint(TRUNCATE)");
    }

    void prepareStatements() {
        upsert = db->prepare(kUpsert);
        remove = db->prepare(kDelete);
        selectAll = db->prepare(kSelectAll);
    }

    // Fills the copy from the file; a read that fails here makes the file unusable, like a failed check.
    void loadValues() {
        values.clear();
        while (selectAll->step()) {
            std::string key = selectAll->text(0);
            const int value = readInt(key, *selectAll, 1);
            values.insert_or_assign(std::move(key), value);
        }
    }

    void close() {
        values.clear();
        upsert.reset();
        remove.reset();
        selectAll.reset();
        db.reset();
    }

    // Reads a store that cannot be written now, with its write-ahead log where that can be read (a
    // killed run's last writes may be only there), else the main file as it is (at once for a file
    // another process holds, which would only keep the start waiting again). Its table is read,
    // whatever else it has. False if neither works.
    bool openReadOnly(const std::filesystem::path& path, bool inUse) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec) || std::filesystem::file_size(path, ec) == 0) return false;
        for (const auto how : {SqliteConnection::ReadOnly::AsItIs, SqliteConnection::ReadOnly::Immutable}) {
            if (inUse && how == SqliteConnection::ReadOnly::AsItIs) continue;
            try {
                db = SqliteConnection::openReadOnly(path.string(), how);
                checkPages(*db);
                selectAll = db->prepare(kSelectAll);
                loadValues();
                file = path;
                mode = Mode::ReadOnly;
                return true;
            } catch (const SqliteError&) {
                close();
            }
        }
        return false;
    }

    void openChosenMemory() {
        file.reset();
        open(":memory:", Durability::Full);
        mode = Mode::ChosenMemory;
    }

    void fallBackToMemory(const std::string& why) {
        close();
        file.reset();
        mode = Mode::Memory;
        stopSaving("the store is in memory only (" + why + ")");
    }

    // A file that cannot be written now but is not broken: it stays where it is, untouched, and
    // its settings show if it reads.
    void keepAndRead(const std::filesystem::path& path, const std::string& why, bool inUse = false) {
        if (openReadOnly(path, inUse)) {
            log.error("settings store: " + path.string() + " cannot be written (" + why +
                      "); opened the store read-only: its settings show, and changes this run are not kept");
            stopSaving("the store is read-only (" + why + ")");
            return;
        }
        log.error("settings store: " + path.string() + " cannot be opened (" + why +
                  "); this run keeps its settings in memory, and nothing it changes is saved");
        fallBackToMemory(why);
    }

    void openFolder(const std::filesystem::path& folder, Durability durability) {
        const std::filesystem::path path = folder / kFileName;
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        std::string broken;
        try {
            open(path.string(), durability);
            file = path;
            mode = Mode::File;
            return;
        } catch (const NotTheStoreShape& e) {
            close();
            return keepAndRead(path, std::string("its table is not the store's: ") + e.what());
        } catch (const SqliteError& e) {
            close();
            if (!isBroken(e.code())) {
                const bool inUse = isInUse(e.code());
                return keepAndRead(path, inUse ? std::string("in use by another process: ") + e.what() : e.what(), inUse);
            }
            broken = e.what();
        }
        const MoveAsideResult moved = moveAside(path);
        if (!moved.error.empty() || !moved.movedTo) {
            log.error("settings store: " + path.string() + " cannot be used (" + broken + ")" +
                      (moved.error.empty() ? "" : " and could not be moved aside (" + moved.error + ")") +
                      "; this run keeps its settings in memory");
            return fallBackToMemory(broken);
        }
        log.error("settings store: " + path.string() + " cannot be used (" + broken + "); moved it aside to " +
                  moved.movedTo->filename().string() + " and started a fresh store");
        try {
            open(path.string(), durability);
            file = path;
            mode = Mode::File;
        } catch (const std::exception& e) {
            close();
            log.error("settings store: a fresh " + path.string() + " cannot be created (" + e.what() +
                      "); this run keeps its settings in memory");
            fallBackToMemory(e.what());
        }
    }

    // The stored value as a 32-bit integer; anything else (a tampered file) reads as 0.
    int readInt(const std::string& key, const SqliteStatement& row, int column) const {
        if (row.isInteger(column)) {
            const std::int64_t value = row.integer(column);
            if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()) {
                return static_cast<int>(value);
            }
        }
        log.error("settings store: the value of '" + key + "' is not a 32-bit integer; it reads as 0");
        return 0;
    }

    void stopSaving(const std::string& why) {
        saving = false;
        whyNotSaving = why;
    }

    // The player hears of it at the first change that is lost, when the screen is theirs again.
    void tell() {
        if (told || !cannotSave) return;
        told = true;
        cannotSave();
    }

    // One change alone is a statement of its own (its own transaction); several go in one.
    void commit(const std::vector<Change>& changes) {
        const bool several = changes.size() > 1;
        if (several) db->execute("BEGIN IMMEDIATE");
        try {
            for (const Change& c : changes) {
                if (c.value)
                    upsert->bind(1, c.key).bind(2, static_cast<std::int64_t>(*c.value)).step();
                else
                    remove->bind(1, c.key).step();
            }
            if (several) db->execute("COMMIT");
        } catch (const SqliteError&) {
            if (db->inTransaction()) {
                try {
                    db->execute("ROLLBACK");
                } catch (const SqliteError&) {
                    // The connection rolls back by itself when it cannot: nothing of it committed.
                }
            }
            throw;
        }
    }

    // Applies `changes` for this run and saves them, with whatever earlier writes did not save.
    bool write(const std::vector<Change>& changes) {
        for (const Change& c : changes) {
            if (c.value)
                values.insert_or_assign(c.key, *c.value);
            else
                values.erase(c.key);
        }
        if (mode == Mode::ChosenMemory || (mode == Mode::File && saving)) {
            try {
                commit(changes);
                return true;
            } catch (const SqliteError& e) {
                for (const Change& c : changes) unsaved.insert_or_assign(c.key, c.value);
                log.error("settings store: could not write " + keyList(changes) + ": " + e.what() +
                          "; kept for this run, and saved with the next write that reaches the file");
                stopSaving(std::string("a write failed: ") + e.what());
                tell();
                return false;
            }
        }
        for (const Change& c : changes) unsaved.insert_or_assign(c.key, c.value);
        if (mode == Mode::File) {
            std::vector<Change> all;
            for (const auto& [key, value] : unsaved) all.push_back({key, value});
            try {
                commit(all);
                unsaved.clear();
                saving = true;
                log.info("settings store: writes reach the file again; saved the " + std::to_string(all.size()) +
                         " changes this run had kept");
                return true;
            } catch (const SqliteError& e) {
                whyNotSaving = std::string("a write failed: ") + e.what();
            }
        }
        log.error("settings store: " + keyList(changes) + " kept for this run only: " + whyNotSaving);
        tell();
        return false;
    }
};

SettingsStore::SettingsStore(Log& log) : mImpl(std::make_unique<Impl>(log)) { mImpl->openChosenMemory(); }

SettingsStore::SettingsStore(Log& log, const std::filesystem::path& folder, Durability durability) : mImpl(std::make_unique<Impl>(log)) {
    mImpl->openFolder(folder, durability);
}

SettingsStore::~SettingsStore() { mImpl->close(); }

int SettingsStore::getInt(const std::string& key) const {
    const auto found = mImpl->values.find(key);
    return found == mImpl->values.end() ? 0 : found->second;
}

bool SettingsStore::setInt(const std::string& key, int value) { return mImpl->write({{key, value}}); }

bool SettingsStore::setInts(const std::vector<std::pair<std::string, int>>& values) {
    std::vector<Change> changes;
    for (const auto& [key, value] : values) changes.push_back({key, value});
    return mImpl->write(changes);
}

bool SettingsStore::hasKey(const std::string& key) const { return mImpl->values.contains(key); }

bool SettingsStore::deleteKey(const std::string& key) { return mImpl->write({{key, std::nullopt}}); }

std::vector<std::pair<std::string, int>> SettingsStore::all() const { return {mImpl->values.begin(), mImpl->values.end()}; }

bool SettingsStore::isPersistent() const { return mImpl->file.has_value(); }

bool SettingsStore::isReadOnly() const { return mImpl->mode == Impl::Mode::ReadOnly; }

bool SettingsStore::savesWrites() const { return mImpl->saving; }

void SettingsStore::setCannotSaveListener(std::function<void()> listener) { mImpl->cannotSave = std::move(listener); }

const std::optional<std::filesystem::path>& SettingsStore::file() const { return mImpl->file; }

bool SettingsStore::isValidKey(const std::string& key) {
    if (key.empty() || key.size() > kMaxKeyLength) return false;
    return std::all_of(key.begin(), key.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.'; });
}

}  // namespace engine
