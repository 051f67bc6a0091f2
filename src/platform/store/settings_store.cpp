#include "settings_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <map>
#include <system_error>

#include "platform/core/log.h"
#include "sqlite_connection.h"
#include "store_file.h"

namespace engine {

namespace {

constexpr const char* kFileName = "prefs.db";

constexpr const char* kCreateTable = "CREATE TABLE IF NOT EXISTS kv(k TEXT PRIMARY KEY, v INTEGER NOT NULL) WITHOUT ROWID";
constexpr const char* kUpsert = "INSERT INTO kv(k, v) VALUES(?1, ?2) ON CONFLICT(k) DO UPDATE SET v = excluded.v";
constexpr const char* kDelete = "DELETE FROM kv WHERE k = ?1";
constexpr const char* kSelectAll = "SELECT k, v FROM kv ORDER BY k";

// Busy or locked means another process holds the file right now: the file itself is fine, so it is
// left where it is rather than moved aside.
bool isInUse(int code) { return code == SQLITE_BUSY || code == SQLITE_LOCKED; }

// quick_check lists every damaged cell; one line of it is enough for the log.
std::string firstProblem(const std::vector<std::string>& check) {
    std::vector<std::string> lines;
    for (const std::string& row : check) {
        std::size_t from = 0;
        while (from <= row.size()) {
            const std::size_t end = std::min(row.find('\n', from), row.size());
            if (const std::string line = row.substr(from, end - from); !line.empty() && !line.starts_with("***")) {
                lines.push_back(line);
            }
            from = end + 1;
        }
    }
    if (lines.empty()) return "no result";
    return lines.size() == 1 ? lines.front() : lines.front() + " (and " + std::to_string(lines.size() - 1) + " more)";
}

// A file made by someone else (or edited by hand) may hold a "kv" that is not our table: a view, a
// table whose value is text, or triggers that rewrite what is written. Such a file is refused like a
// corrupt one, so it is moved aside instead of being trusted.
void checkShape(SqliteConnection& db) {
    const std::vector<std::string> kind = db.rows("SELECT type FROM sqlite_master WHERE name = 'kv'");
    if (kind.empty()) return;  // a new file: the table is created next
    if (kind.front() != "table") throw SqliteError(SQLITE_CORRUPT, "kv is a " + kind.front() + ", not a table");
    const std::vector<std::string> value = db.rows("SELECT upper(type) FROM pragma_table_info('kv') WHERE name = 'v'");
    const std::vector<std::string> key = db.rows("SELECT upper(type) FROM pragma_table_info('kv') WHERE name = 'k' AND pk = 1");
    if (value.size() != 1 || value.front() != "INTEGER" || key.size() != 1 || key.front() != "TEXT") {
        throw SqliteError(SQLITE_CORRUPT, "kv is not a table of text keys and integer values");
    }
    if (!db.rows("SELECT name FROM sqlite_master WHERE type = 'trigger'").empty()) {
        throw SqliteError(SQLITE_CORRUPT, "the file holds triggers");
    }
}

// Whether a new file can be made in `folder` (SQLite needs that for its -wal and -shm files).
bool canCreateFilesIn(const std::filesystem::path& folder) {
    const std::filesystem::path probe = folder / ".prefs-write-probe";
    std::FILE* f = std::fopen(probe.c_str(), "wx");
    if (!f) return false;
    std::fclose(f);
    std::error_code ec;
    std::filesystem::remove(probe, ec);
    return true;
}

// Whether `path` holds no store yet: no file, or an empty one (which SQLite reads as a new database).
bool holdsNoStore(const std::string& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    return ec || size == 0;
}

const char* synchronousPragma(SettingsStore::Durability durability) {
    return durability == SettingsStore::Durability::Full ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL";
}

}  // namespace

struct SettingsStore::Impl {
    Log& log;
    std::optional<std::filesystem::path> file;
    std::unique_ptr<SqliteConnection> db;
    std::unique_ptr<SqliteStatement> upsert, remove, selectAll;
    // Every stored key and its value, read once at open and changed only after a write has committed,
    // so reads never touch the file (nor its locks) and always agree with what the file holds.
    std::map<std::string, int, std::less<>> values;
    bool readOnly = false;

    explicit Impl(Log& l) : log(l) {}

    // Opens `path` as a store and checks it; throws SqliteError if it cannot serve as one.
    void open(const std::string& path, Durability durability) {
        close();
        const bool onDisk = path != ":memory:";
        const bool fresh = onDisk && holdsNoStore(path);
        db = std::make_unique<SqliteConnection>(path);
        if (fresh) {
            createStore(durability);
        } else if (onDisk) {
            db->keepLogOnClose(true);
            // WAL: a commit appends to the log, and a torn append is discarded on the next open.
            db->rows("PRAGMA journal_mode=WAL");
            db->execute(synchronousPragma(durability));
            const std::vector<std::string> check = db->rows("PRAGMA quick_check");
            if (check.empty() || check.front() != "ok") throw SqliteError(SQLITE_CORRUPT, "quick_check: " + firstProblem(check));
            checkShape(*db);
        }
        db->execute(kCreateTable);
        upsert = db->prepare(kUpsert);
        remove = db->prepare(kDelete);
        selectAll = db->prepare(kSelectAll);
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

    // An existing store in a folder that cannot be written: read it as it is. False if that fails too.
    bool openReadOnly(const std::filesystem::path& path) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec) || std::filesystem::file_size(path, ec) == 0) return false;
        try {
            db = SqliteConnection::openReadOnly(path.string());
            const std::vector<std::string> check = db->rows("PRAGMA quick_check");
            if (check.empty() || check.front() != "ok") throw SqliteError(SQLITE_CORRUPT, "quick_check: " + firstProblem(check));
            checkShape(*db);
            upsert = db->prepare(kUpsert);
            remove = db->prepare(kDelete);
            selectAll = db->prepare(kSelectAll);
            loadValues();
            file = path;
            readOnly = true;
            return true;
        } catch (const SqliteError&) {
            close();
            return false;
        }
    }

    void openInMemory() {
        file.reset();
        open(":memory:", Durability::Full);
    }

    void openFolder(const std::filesystem::path& folder, Durability durability) {
        const std::filesystem::path path = folder / kFileName;
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        try {
            open(path.string(), durability);
            file = path;
            return;
        } catch (const SqliteError& e) {
            close();
            if (isInUse(e.code())) {
                log.error("settings store: " + path.string() + " is in use by another process (" + e.what() +
                          "); this run keeps its settings in memory");
                return openInMemory();
            }
            if (!canCreateFilesIn(folder) && openReadOnly(path)) {
                log.error("settings store: the folder of " + path.string() + " cannot be written (" + e.what() +
                          "); opened the store read-only: its settings show, and changes this run are not kept");
                return;
            }
            const MoveAsideResult moved = moveAside(path);
            if (!moved.error.empty() || !moved.movedTo) {
                // Nothing there to blame (the folder cannot be written), or the file will not move.
                log.error("settings store: " + path.string() + " cannot be used (" + e.what() + ")" +
                          (moved.error.empty() ? "" : " and could not be moved aside (" + moved.error + ")") +
                          "; this run keeps its settings in memory");
                return openInMemory();
            }
            log.error("settings store: " + path.string() + " cannot be used (" + e.what() + "); moved it aside to " +
                      moved.movedTo->filename().string() + " and started a fresh store");
        }
        try {
            open(path.string(), durability);
            file = path;
        } catch (const SqliteError& e) {
            close();
            log.error("settings store: a fresh " + path.string() + " cannot be created (" + e.what() +
                      "); this run keeps its settings in memory");
            openInMemory();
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

    void reportFailure(const std::string& what, const SqliteError& e) const {
        log.error("settings store: could not " + what + ": " + e.what());
    }
};

SettingsStore::SettingsStore(Log& log) : mImpl(std::make_unique<Impl>(log)) { mImpl->openInMemory(); }

SettingsStore::SettingsStore(Log& log, const std::filesystem::path& folder, Durability durability) : mImpl(std::make_unique<Impl>(log)) {
    mImpl->openFolder(folder, durability);
}

SettingsStore::~SettingsStore() { mImpl->close(); }

int SettingsStore::getInt(const std::string& key) const {
    const auto found = mImpl->values.find(key);
    return found == mImpl->values.end() ? 0 : found->second;
}

bool SettingsStore::setInt(const std::string& key, int value) {
    try {
        // Autocommit: the statement is its own transaction, committed (and synced) before it returns;
        // only then does the copy change, so a failed write reads as the value the file still holds.
        mImpl->upsert->bind(1, key).bind(2, static_cast<std::int64_t>(value)).step();
        mImpl->values.insert_or_assign(key, value);
        return true;
    } catch (const SqliteError& e) {
        mImpl->reportFailure("write '" + key + "'", e);
        return false;
    }
}

bool SettingsStore::hasKey(const std::string& key) const { return mImpl->values.contains(key); }

void SettingsStore::deleteKey(const std::string& key) {
    try {
        mImpl->remove->bind(1, key).step();
        mImpl->values.erase(key);
    } catch (const SqliteError& e) {
        mImpl->reportFailure("delete '" + key + "'", e);
    }
}

std::vector<std::pair<std::string, int>> SettingsStore::all() const { return {mImpl->values.begin(), mImpl->values.end()}; }

bool SettingsStore::isPersistent() const { return mImpl->file.has_value(); }

bool SettingsStore::isReadOnly() const { return mImpl->readOnly; }

const std::optional<std::filesystem::path>& SettingsStore::file() const { return mImpl->file; }

}  // namespace engine
