#pragma once
// Reads a recording from its bytes. Anything that is not a whole, well-formed recording of this
// version (another file, another version, a count or length past the limits of recording_format.h,
// a record cut short, an unknown tag) is a RecordingError naming the byte offset where it went
// wrong; nothing in a file makes the reader allocate more than the file's own size or loop longer
// than its length. A file that stops after a whole frame without its end record (the game crashed)
// reads up to that frame, with `ended` false.
#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "recording.h"

namespace engine {

struct RecordingError : std::runtime_error {
    RecordingError(std::size_t offset, const std::string& what)
        : std::runtime_error("byte " + std::to_string(offset) + ": " + what), offset(offset) {}
    std::size_t offset;
};

Recording readRecording(std::string_view bytes);
// The file's bytes, read whole; RecordingError (offset 0) when it cannot be read or is too large.
std::string readRecordingFile(const std::filesystem::path& file);

}  // namespace engine
