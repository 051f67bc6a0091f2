#pragma once
// Encodes a recording as bytes, record by record, in the order the game makes them: the header,
// then for each frame its events, the frame and its state check, and the end.
#include <cstdint>
#include <string>

#include "recording.h"

namespace engine {

class RecordingWriter {
public:
    // Appends to `out` (kept by the caller).
    explicit RecordingWriter(std::string& out) : mOut(out) {}

    void header(const RecordingHeader& header);
    void event(const InputEvent& event);
    void frame(double delta);
    void check(const StateCheck& check);
    void mark(std::uint64_t frame);
    void end(std::uint64_t frames);

    // Writes a whole recording (tests, the in-memory recording's copy).
    static std::string encode(const Recording& recording);

private:
    void byte(std::uint8_t b) { mOut.push_back(static_cast<char>(b)); }
    void varint(std::uint64_t v);
    void u32(std::uint32_t v);
    void u64(std::uint64_t v);
    void f32(float v);
    void f64(double v);
    void text(const std::string& s);

    std::string& mOut;
    std::optional<double> mLastDelta;
};

}  // namespace engine
