#pragma once
// One line of an automation-console script, split into words.
//
// Words are separated by spaces or tabs; a word in double quotes may hold spaces ("Mouse X",
// "Main Camera"). Blank lines and lines whose first non-blank character is '#' hold no command.
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

struct ScriptWord {
    std::string text;       // without its quotes
    std::size_t begin = 0;  // where the word starts in the line, quotes included
};

struct ScriptLine {
    int number = 0;    // 1-based, as editors count
    std::string text;  // the line without surrounding blanks
    std::vector<ScriptWord> words;

    std::size_t size() const { return words.size(); }
    const std::string& word(std::size_t index) const { return words.at(index).text; }
    // Everything from word `index` to the end of the line as written, without one pair of
    // surrounding double quotes: how texts and string arguments are given.
    std::string rest(std::size_t index) const;
};

// A line that cannot be split (an unclosed quote).
struct ScriptSyntaxError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Splits one line; nothing for blank lines and comments. Throws ScriptSyntaxError.
std::optional<ScriptLine> splitScriptLine(const std::string& rawLine, int number);

}  // namespace engine
