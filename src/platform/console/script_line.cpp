/*
 * Splits a trimmed script line into words and remembers where each one starts, so that rest() can
 * later cut the original text from a word onwards with its inner spacing intact.
 */
#include "script_line.h"

namespace engine {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string trim(const std::string& s) {
    std::size_t b = 0;
    std::size_t e = s.size();
    while (b < e && isBlank(s[b])) ++b;
    while (e > b && isBlank(s[e - 1])) --e;
    return s.substr(b, e - b);
}

}  // namespace

std::string ScriptLine::rest(std::size_t index) const {
    if (index >= words.size()) return {};
    std::string out = text.substr(words[index].begin);
    // The outer quotes go even when they belong to different words: `"a" "b"` gives `a" "b`.
    if (out.size() >= 2 && out.front() == '"' && out.back() == '"') out = out.substr(1, out.size() - 2);
    return out;
}

std::optional<ScriptLine> splitScriptLine(const std::string& rawLine, int number) {
    ScriptLine line;
    line.number = number;
    line.text = trim(rawLine);
    // The empty test must precede front(), which needs at least one character.
    if (line.text.empty() || line.text.front() == '#') return std::nullopt;

    const std::string& t = line.text;
    std::size_t i = 0;
    while (i < t.size()) {
        if (isBlank(t[i])) {
            ++i;
            continue;
        }
        ScriptWord word;
        word.begin = i;
        if (t[i] == '"') {
            // There is no escape, so a quoted word cannot contain a double quote.
            const std::size_t close = t.find('"', i + 1);
            if (close == std::string::npos) throw ScriptSyntaxError("unclosed double quote");
            word.text = t.substr(i + 1, close - i - 1);
            // Scanning resumes right after the quote, so `"a"b` yields two words without a blank
            // between them.
            i = close + 1;
        } else {
            const std::size_t start = i;
            while (i < t.size() && !isBlank(t[i])) ++i;
            word.text = t.substr(start, i - start);
        }
        line.words.push_back(std::move(word));
    }
    return line;
}

}  // namespace engine
