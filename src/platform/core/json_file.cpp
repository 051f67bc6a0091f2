/*
 * Reads JSON files and turns whatever goes wrong into messages that name the file and, for errors
 * in the text, the line and column. A read checks the kind of file, then its size, then loads the
 * whole text and parses it. The parser feeds a builder that limits nesting and remembers where an
 * error happened; the byte offset is turned into a line and column only when a message is needed.
 * Failures are added to a list of problems rather than thrown to the caller.
 */
#include "json_file.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>
#include <type_traits>

#include <nlohmann/json.hpp>

namespace engine {

namespace {

// "FILE: line L, column C" for a byte offset of the text (0-based).
std::string positionLabel(const std::string& text, std::size_t offset, const std::string& file) {
    const std::size_t end = std::min(offset, text.size());
    std::size_t line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    return file + ": line " + std::to_string(line) + ", column " + std::to_string(end - lineStart + 1);
}

// Where the nesting of lists and objects first goes deeper than `limit`, outside strings.
std::size_t offsetBeyondDepth(const std::string& text, int limit) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so \" does not end the string and brackets after it are
            // still taken as text.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With a limit of 2, "[[[" gives offset 2, the first bracket that goes too deep.
            if (++depth > limit) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return text.size();
}

// The library's document builder, stopping at a nesting depth the reader and the messages can
// walk without running out of stack, and keeping where an error happened whatever its kind.
class BoundedDomBuilder {
public:
    using json = nlohmann::json;
    // With false the library's builder does not throw on errors it is told of. It writes into
    // `root` by reference, so `root` must outlive it.
    explicit BoundedDomBuilder(json& root) : mBuilder(root, false) {}

    bool null() { return mBuilder.null(); }
    bool boolean(bool v) { return mBuilder.boolean(v); }
    bool number_integer(json::number_integer_t v) { return mBuilder.number_integer(v); }
    bool number_unsigned(json::number_unsigned_t v) { return mBuilder.number_unsigned(v); }
    bool number_float(json::number_float_t v, const json::string_t& s) { return mBuilder.number_float(v, s); }
    bool string(json::string_t& v) { return mBuilder.string(v); }
    bool binary(json::binary_t& v) { return mBuilder.binary(v); }
    // The depth is checked first, so a container over the limit is never started in the document.
    // Returning false makes the parser stop.
    bool start_object(std::size_t n) { return enter() && mBuilder.start_object(n); }
    bool key(json::string_t& v) { return mBuilder.key(v); }
    bool end_object() {
        --mDepth;
        return mBuilder.end_object();
    }
    bool start_array(std::size_t n) { return enter() && mBuilder.start_array(n); }
    bool end_array() {
        --mDepth;
        return mBuilder.end_array();
    }
    template <typename Exception>
    bool parse_error(std::size_t position, const std::string& lastToken, const Exception& e) {
        // `position` counts the bytes read: one past the character that broke the syntax, or the
        // end of a number too large for a double, which is shown where the number starts.
        const std::size_t back = std::is_same_v<Exception, nlohmann::json::parse_error> ? 1 : lastToken.size();
        // In "[1e400]" the position is 6 and the token has 5 characters, so the offset is 1, where
        // the number starts. The comparison keeps the unsigned subtraction from wrapping.
        mErrorOffset = position >= back ? position - back : 0;
        mError = e.what();
        return false;
    }

    bool tooDeep() const { return mTooDeep; }
    const std::optional<std::string>& error() const { return mError; }
    std::size_t errorOffset() const { return mErrorOffset; }

private:
    bool enter() {
        // Depth kMaxJsonDepth itself is allowed. A refused level stays counted, which does no harm
        // since parsing ends there.
        if (++mDepth <= kMaxJsonDepth) return true;
        mTooDeep = true;
        return false;
    }

    nlohmann::detail::json_sax_dom_parser<json> mBuilder;
    int mDepth = 0;
    bool mTooDeep = false;
    std::optional<std::string> mError;
    std::size_t mErrorOffset = 0;
};

}  // namespace

// Empty means a regular file, also when reached through a symbolic link, since status() follows
// links. readJsonFile compares the result with "missing", so that word must stay the same in both
// places.
std::string notARegularFile(const std::filesystem::path& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (ec) {
        if (ec == std::errc::too_many_symbolic_link_levels) return "a loop of symbolic links";
        // An absent file can show up as an error code here or as a status type below; both give
        // the same word.
        return ec == std::errc::no_such_file_or_directory ? "missing" : ec.message();
    }
    switch (status.type()) {
    case fs::file_type::regular: return {};
    case fs::file_type::directory: return "a directory";
    case fs::file_type::fifo: return "a FIFO";
    case fs::file_type::socket: return "a socket";
    case fs::file_type::block:
    case fs::file_type::character: return "a device";
    case fs::file_type::not_found: return "missing";
    default: return "not a regular file";
    }
}

// Returns the document, or null after adding one problem; entries already in `problems` are kept.
std::shared_ptr<nlohmann::json> parseJson(const std::string& text, const std::string& file, std::vector<std::string>& problems) {
    auto root = std::make_shared<nlohmann::json>();
    BoundedDomBuilder builder(*root);
    bool parsed = false;
    try {
        parsed = nlohmann::json::sax_parse(text, &builder);
    } catch (const nlohmann::json::exception& e) {
        // Errors the library reports outside its error callback (none known); no position is known then.
        problems.push_back(file + ": invalid JSON: " + e.what());
        return nullptr;
    }
    if (parsed && !builder.error() && !builder.tooDeep()) return root;
    // Stopping for depth does not go through parse_error, so the builder has no offset for it. The
    // text is scanned again with the same limit to find the bracket.
    if (builder.tooDeep()) {
        problems.push_back(positionLabel(text, offsetBeyondDepth(text, kMaxJsonDepth), file) + ": lists and objects nested more than " +
                           std::to_string(kMaxJsonDepth) + " deep");
        return nullptr;
    }
    // The library's prefix is cut because the message gets its own position. The colon is tried
    // first: a syntax error holds "] " as well, and cutting there would leave the library's
    // position in.
    std::string what = builder.error().value_or("invalid JSON");
    // "[json.exception.parse_error.101] parse error at line 1, column 2: syntax error ..." -> "syntax error ..."
    // "[json.exception.out_of_range.406] number overflow parsing '1e400'" -> "number overflow parsing '1e400'"
    if (const std::size_t colon = what.find(": "); colon != std::string::npos) {
        what = what.substr(colon + 2);
    } else if (const std::size_t bracket = what.find("] "); bracket != std::string::npos) {
        what = what.substr(bracket + 2);
    }
    problems.push_back(positionLabel(text, builder.errorOffset(), file) + ": invalid JSON: " + what);
    return nullptr;
}

JsonFile readJsonFile(const std::filesystem::path& path, const std::string& label, std::size_t maxBytes) {
    JsonFile out;
    // The kind is checked before opening, as opening a FIFO can block until something writes to
    // it. A missing file only sets the flag and adds no problem, leaving the caller to decide
    // whether that matters.
    if (const std::string what = notARegularFile(path); !what.empty()) {
        out.missing = what == "missing";
        if (!out.missing) out.problems.push_back(label + ": cannot be read (it is " + what + ")");
        return out;
    }
    std::error_code ec;
    // A file of exactly `maxBytes` is accepted. If the size cannot be had, the read below is still
    // tried.
    if (const auto size = std::filesystem::file_size(path, ec); !ec && size > maxBytes) {
        out.problems.push_back(label + ": cannot be read (" + std::to_string(size) + " bytes, more than the " + std::to_string(maxBytes) +
                               " a configuration file may have)");
        return out;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    // An empty file passes: inserting nothing marks `text` as failed, not `in`, and the parser
    // then reports the empty text as invalid.
    if (!in || in.bad()) {
        out.problems.push_back(label + ": cannot be read");
        return out;
    }
    out.root = parseJson(std::move(text).str(), label, out.problems);
    return out;
}

}  // namespace engine
