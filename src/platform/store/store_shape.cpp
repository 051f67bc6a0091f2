#include "store_shape.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>

#include "sqlite_connection.h"

namespace engine {

namespace {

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

bool isWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$'; }

// Where the quoted name, string or comment starting at `i` ends (one past it).
std::size_t skipQuoted(const std::string& sql, std::size_t i) {
    const char open = sql[i];
    if (open == '-') {
        const std::size_t end = sql.find('\n', i);
        return end == std::string::npos ? sql.size() : end + 1;
    }
    if (open == '/') {
        const std::size_t end = sql.find("*/", i + 2);
        return end == std::string::npos ? sql.size() : end + 2;
    }
    const char close = open == '[' ? ']' : open;
    for (std::size_t j = i + 1; j < sql.size(); ++j) {
        if (sql[j] != close) continue;
        if (close != ']' && j + 1 < sql.size() && sql[j + 1] == close) {
            ++j;  // a doubled quote stands for itself
            continue;
        }
        return j + 1;
    }
    return sql.size();
}

}  // namespace

void checkPages(SqliteConnection& db) {
    const std::vector<std::string> check = db.rows("PRAGMA quick_check");
    if (check.empty() || check.front() != "ok") throw SqliteError(SQLITE_CORRUPT, "quick_check: " + firstProblem(check));
}

bool hasCheckRule(const std::string& sql) {
    std::size_t i = 0;
    while (i < sql.size()) {
        const char c = sql[i];
        const bool comment = (c == '-' && i + 1 < sql.size() && sql[i + 1] == '-') || (c == '/' && i + 1 < sql.size() && sql[i + 1] == '*');
        if (c == '\'' || c == '"' || c == '`' || c == '[' || comment) {
            i = skipQuoted(sql, i);
        } else if (isWordChar(c)) {
            const std::size_t start = i;
            while (i < sql.size() && isWordChar(sql[i])) ++i;
            std::string word = sql.substr(start, i - start);
            std::transform(word.begin(), word.end(), word.begin(), [](unsigned char ch) { return std::toupper(ch); });
            if (word == "CHECK") return true;
        } else {
            ++i;
        }
    }
    return false;
}

std::optional<std::string> shapeProblem(SqliteConnection& db) {
    const std::vector<std::string> kind = db.rows("SELECT type FROM sqlite_master WHERE name = 'kv'");
    if (kind.empty()) return std::nullopt;  // a new file: the table is created next
    if (kind.front() != "table") return "kv is a " + kind.front() + ", not a table";
    // Every column, hidden and generated ones included: the store writes two, and a third that must
    // be filled (or is computed) would refuse or change what it writes.
    const std::vector<std::string> columns =
        db.rows("SELECT lower(name) || ' ' || upper(type) || ' ' || pk || ' ' || hidden FROM pragma_table_xinfo('kv') ORDER BY cid");
    if (columns.size() != 2 || columns[0] != "k TEXT 1 0" || columns[1] != "v INTEGER 0 0") {
        return std::string("kv is not a table of text keys and integer values");
    }
    if (!db.rows("SELECT name FROM sqlite_master WHERE type = 'trigger'").empty()) return std::string("the file holds triggers");
    // The key's own index is the table's; any other (a unique one on the value) can refuse a write.
    if (const auto indexes = db.rows("SELECT name FROM pragma_index_list('kv') WHERE origin <> 'pk'"); !indexes.empty()) {
        return "kv has an index the store does not make ('" + indexes.front() + "')";
    }
    const std::vector<std::string> sql = db.rows("SELECT sql FROM sqlite_master WHERE name = 'kv'");
    if (!sql.empty() && hasCheckRule(sql.front())) return std::string("kv has a CHECK rule");
    return std::nullopt;
}

}  // namespace engine
