#pragma once
// The checks a database file must pass before the settings store writes to it: SQLite's own check
// of its pages, and the shape of the one table the store keeps. A file made or edited by someone
// else may hold a "kv" that is not the store's table (a view, a text value column, triggers that
// rewrite what is written) or one that refuses some writes (another NOT NULL column, a CHECK rule,
// a unique index): such a file is read, never written.
#include <optional>
#include <string>
#include <vector>

namespace engine {

class SqliteConnection;

// Throws SqliteError(SQLITE_CORRUPT) with the first problem when SQLite's quick check finds
// damaged pages.
void checkPages(SqliteConnection& db);

// Why the file's table is not one the store can write every key and value into, or nothing when
// it is, or when there is no table yet (a new file).
std::optional<std::string> shapeProblem(SqliteConnection& db);

// Whether the SQL of a CREATE statement holds the word CHECK outside its names, strings and comments.
bool hasCheckRule(const std::string& sql);

}  // namespace engine
