#pragma once
// Reading the game's JSON data and configuration files: a path that is no regular file (a folder,
// a FIFO, a loop of symbolic links) is named as such, an oversized file is refused, and the text is
// parsed with the line and column of any error (numbers out of range included) and a bounded
// nesting depth. A broken file is one clear line naming it, never an exception.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

// How deep lists and objects may nest in a data file: far beyond any real scene, well within the stack
// of the reader and of the messages that print a value.
inline constexpr int kMaxJsonDepth = 128;

// What `path` is when it is not a regular file to read ("missing", "a directory", "a loop of
// symbolic links", ...); empty when it is one. Opening a FIFO or a device would block or read
// without end, and reading a directory throws.
std::string notARegularFile(const std::filesystem::path& path);

// Parses JSON text; on any error (syntax, a number out of range, nesting deeper than kMaxJsonDepth)
// adds "LABEL: line L, column C: ..." to `problems` and returns null.
std::shared_ptr<nlohmann::json> parseJson(const std::string& text, const std::string& label, std::vector<std::string>& problems);

// A configuration file read whole: its JSON, or the problem that kept it from being read
// ("LABEL: cannot be read (it is a directory)", "LABEL: line 3, column 7: invalid JSON: ...").
// No file at all is no problem: `missing` says so and the feature keeps its defaults.
struct JsonFile {
    std::shared_ptr<nlohmann::json> root;
    std::vector<std::string> problems;
    bool missing = false;
};
inline constexpr std::size_t kMaxConfigFileBytes = 1 << 20;
JsonFile readJsonFile(const std::filesystem::path& path, const std::string& label, std::size_t maxBytes = kMaxConfigFileBytes);

}  // namespace engine
