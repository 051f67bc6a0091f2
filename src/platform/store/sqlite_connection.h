#pragma once
// A thin owner of one SQLite connection and its prepared statements, so the settings store reads as
// what it stores rather than as C calls. Errors come back as SqliteError with SQLite's code and text.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteError : public std::runtime_error {
public:
    SqliteError(int code, const std::string& what) : std::runtime_error(what), mCode(code) {}
    int code() const { return mCode; }  // the primary result code (SQLITE_CORRUPT, SQLITE_BUSY, ...)

private:
    int mCode;
};

// One prepared statement, reset after every use. Parameters are bound, never spliced into the SQL.
class SqliteStatement {
public:
    SqliteStatement(sqlite3* db, const char* sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    SqliteStatement& bind(int index, const std::string& text);
    SqliteStatement& bind(int index, std::int64_t value);
    // Steps once: true while a row is available. The statement resets itself when done or failed.
    bool step();
    void reset();

    bool isInteger(int column) const;
    std::int64_t integer(int column) const;
    std::string text(int column) const;

private:
    sqlite3* mDb;
    sqlite3_stmt* mStatement = nullptr;
};

class SqliteConnection {
public:
    // Opens (creating if needed) a database file, or a private in-memory one for ":memory:".
    explicit SqliteConnection(const std::string& file);
    // Opens an existing database file for reading only. As it is: with its write-ahead log, which
    // needs the -shm file; immutable: the main file alone, without the locks and the -shm file that
    // need a writable folder, taken as it is for the life of the connection.
    enum class ReadOnly { AsItIs, Immutable };
    static std::unique_ptr<SqliteConnection> openReadOnly(const std::string& file, ReadOnly how);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    void execute(const char* sql);
    // Runs a statement without parameters and returns the first column of each row (pragmas).
    std::vector<std::string> rows(const char* sql);
    std::unique_ptr<SqliteStatement> prepare(const char* sql);
    // While set, closing neither checkpoints the -wal file nor deletes it and the -shm: a file that
    // fails its checks is then moved aside exactly as it was found.
    void keepLogOnClose(bool keep);
    // Whether SQLite could only open the file for reading (a file that is not writable).
    bool isReadOnly() const;
    // Inside a transaction that BEGIN opened and no COMMIT or ROLLBACK has ended yet.
    bool inTransaction() const;

private:
    SqliteConnection() = default;
    sqlite3* mDb = nullptr;
};

}  // namespace engine
