/*
 * Wraps SQLite's C handles in owning objects and turns its error codes into SqliteError. A
 * connection hands out prepared statements that are bound, stepped and read column by column.
 * Statements keep the raw connection handle, so they have to be destroyed before it. Messages are
 * copied out of the handle before anything closes it.
 */
#include "sqlite_connection.h"

#include <sqlite3.h>

#include <memory>

namespace engine {

namespace {

// How long a call waits on another process's lock before it fails with SQLITE_BUSY.
constexpr int kBusyTimeoutMs = 2000;

// The mask keeps the primary code, which callers compare against: SQLITE_IOERR_READ, 266, becomes
// 10, SQLITE_IOERR.
[[noreturn]] void throwSqliteError(sqlite3* db, int code) {
    const std::string detail = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    throw SqliteError(code & 0xff, detail);
}

}  // namespace

SqliteStatement::SqliteStatement(sqlite3* db, const char* sql) : mDb(db) {
    const int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &mStatement, nullptr);
    if (rc != SQLITE_OK) throwSqliteError(db, rc);
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(mStatement); }

// Parameters count from 1. Only the pointer is kept, so bind text afresh before each run.
SqliteStatement& SqliteStatement::bind(int index, const std::string& text) {
    // SQLITE_STATIC: the caller's string outlives the step that reads it.
    const int rc = sqlite3_bind_text(mStatement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    if (rc != SQLITE_OK) throwSqliteError(mDb, rc);
    return *this;
}

SqliteStatement& SqliteStatement::bind(int index, std::int64_t value) {
    const int rc = sqlite3_bind_int64(mStatement, index, value);
    if (rc != SQLITE_OK) throwSqliteError(mDb, rc);
    return *this;
}

// The reset after the last row or an error ends the run, so the statement can be bound again;
// SQLite refuses a bind in mid-run. A caller that stops while rows remain has to call reset()
// itself.
bool SqliteStatement::step() {
    const int rc = sqlite3_step(mStatement);
    if (rc == SQLITE_ROW) return true;
    sqlite3_reset(mStatement);
    if (rc == SQLITE_DONE) return false;
    throwSqliteError(mDb, rc);
}

void SqliteStatement::reset() { sqlite3_reset(mStatement); }

// SQLite types each value, not the column, so an INTEGER column can still hold text. Ask before
// integer() or text(), since a conversion makes the type unreliable.
bool SqliteStatement::isInteger(int column) const { return sqlite3_column_type(mStatement, column) == SQLITE_INTEGER; }

std::int64_t SqliteStatement::integer(int column) const { return sqlite3_column_int64(mStatement, column); }

std::string SqliteStatement::text(int column) const {
    // The text is fetched before its byte count, so the count matches the converted form. It is
    // copied because SQLite's buffer lasts only until the next step; NULL gives an empty string.
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(mStatement, column));
    return data ? std::string(data, static_cast<std::size_t>(sqlite3_column_bytes(mStatement, column))) : std::string();
}

SqliteConnection::SqliteConnection(const std::string& file) {
    const int rc = sqlite3_open_v2(file.c_str(), &mDb, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        const std::string detail = mDb ? sqlite3_errmsg(mDb) : sqlite3_errstr(rc);
        // A throwing constructor never runs its destructor, so the handle is closed here, after
        // its message is copied.
        sqlite3_close(mDb);
        throw SqliteError(rc & 0xff, detail);
    }
    sqlite3_extended_result_codes(mDb, 0);
    sqlite3_busy_timeout(mDb, kBusyTimeoutMs);
}

// The immutable option exists only in URI names. It makes SQLite skip locks and the write-ahead
// log, so changes still in the log are not seen. A file named a?b%.db is passed as a%3fb%25.db.
std::unique_ptr<SqliteConnection> SqliteConnection::openReadOnly(const std::string& file, ReadOnly how) {
    // A URI file name: the characters that mean something in a URI are escaped.
    std::string uri = "file:";
    for (const char c : file) {
        if (c == '%')
            uri += "%25";
        else if (c == '?')
            uri += "%3f";
        else if (c == '#')
            uri += "%23";
        else
            uri += c;
    }
    uri += how == ReadOnly::Immutable ? "?mode=ro&immutable=1" : "?mode=ro";
    std::unique_ptr<SqliteConnection> connection(new SqliteConnection());
    const int rc = sqlite3_open_v2(uri.c_str(), &connection->mDb, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    if (rc != SQLITE_OK) {
        const std::string detail = connection->mDb ? sqlite3_errmsg(connection->mDb) : sqlite3_errstr(rc);
        throw SqliteError(rc & 0xff, detail);  // the destructor closes the handle
    }
    sqlite3_extended_result_codes(connection->mDb, 0);
    sqlite3_busy_timeout(connection->mDb, kBusyTimeoutMs);
    return connection;
}

SqliteConnection::~SqliteConnection() {
    // Statements are owned by the caller and must be gone by now; close_v2 copes if one is not.
    sqlite3_close_v2(mDb);
}

void SqliteConnection::execute(const char* sql) {
    const int rc = sqlite3_exec(mDb, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) throwSqliteError(mDb, rc);
}

std::vector<std::string> SqliteConnection::rows(const char* sql) {
    SqliteStatement statement(mDb, sql);
    std::vector<std::string> result;
    while (statement.step()) result.push_back(statement.text(0));
    return result;
}

bool SqliteConnection::isReadOnly() const { return sqlite3_db_readonly(mDb, "main") == 1; }

// Autocommit is off between BEGIN and its end. Some errors make SQLite roll back by itself, so
// this tells whether a ROLLBACK is still due.
bool SqliteConnection::inTransaction() const { return sqlite3_get_autocommit(mDb) == 0; }

// While set, closing leaves the write-ahead log unfolded, so a file rejected by its checks is not
// changed by the close.
void SqliteConnection::keepLogOnClose(bool keep) { sqlite3_db_config(mDb, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, keep ? 1 : 0, nullptr); }

std::unique_ptr<SqliteStatement> SqliteConnection::prepare(const char* sql) { return std::make_unique<SqliteStatement>(mDb, sql); }

}  // namespace engine
