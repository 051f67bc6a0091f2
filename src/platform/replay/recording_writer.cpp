/*
 * Appends a recording to a string, record by record: a tag byte, then the values in the order the
 * reader takes them. The caller keeps the sequence: the header once, then for each frame its
 * events, the frame itself and its check, and the end record last. The writer remembers the
 * previous time step to shorten repeated ones. `encode` runs that whole sequence over a recording
 * held in memory.
 */
#include "recording_writer.h"

#include <bit>
#include <cmath>

#include "recording_format.h"

namespace engine {

namespace fmt = recording_format;

void RecordingWriter::varint(std::uint64_t v) {
    // Setting the top bit says that more follows: 200 goes out as C8 01.
    while (v >= 0x80) {
        byte(static_cast<std::uint8_t>(v | 0x80));
        v >>= 7;
    }
    byte(static_cast<std::uint8_t>(v));
}

void RecordingWriter::u32(std::uint32_t v) {
    // Shifting fixes the byte order, lowest first, whatever the machine's own order is.
    for (int i = 0; i < 4; ++i) byte(static_cast<std::uint8_t>(v >> (8 * i)));
}

void RecordingWriter::u64(std::uint64_t v) {
    for (int i = 0; i < 8; ++i) byte(static_cast<std::uint8_t>(v >> (8 * i)));
}

// The bit pattern is stored, not a decimal form, so nothing is rounded.
void RecordingWriter::f32(float v) { u32(std::bit_cast<std::uint32_t>(v)); }
void RecordingWriter::f64(double v) { u64(std::bit_cast<std::uint64_t>(v)); }

// The length goes first and there is no terminator, so the text may hold any byte.
void RecordingWriter::text(const std::string& s) {
    varint(s.size());
    mOut += s;
}

void RecordingWriter::header(const RecordingHeader& h) {
    mOut += fmt::kMagic;
    byte(fmt::kVersion & 0xff);
    byte(fmt::kVersion >> 8);
    byte(fmt::kSeed);
    u32(h.seed);
    byte(fmt::kMachine);
    text(h.machine);
    byte(fmt::kCheckInterval);
    varint(h.checkInterval);
    byte(fmt::kAdsInteractive);
    byte(h.adsInteractive ? 1 : 0);
    for (const auto& [key, value] : h.storedKeys) {
        byte(fmt::kStoredKey);
        text(key);
        u32(static_cast<std::uint32_t>(value));
    }
    for (const auto& [setting, value] : h.adSettings) {
        byte(fmt::kAdSetting);
        text(setting);
        text(value);
    }
    for (const auto& [key, value] : h.launch) {
        byte(fmt::kLaunch);
        text(key);
        text(value);
    }
    // Without this record the reader would take the first event or frame tag for a header record.
    byte(fmt::kHeaderEnd);
}

// The order of the values must match `readEvent`, as nothing in the file names them.
void RecordingWriter::event(const InputEvent& e) {
    using K = InputEvent::Kind;
    byte(static_cast<std::uint8_t>(e.kind));
    switch (e.kind) {
    case K::PointerDown:
    case K::PointerMove:
    case K::PointerUp:
        varint(static_cast<std::uint32_t>(e.pointer));
        f32(e.point.x);
        f32(e.point.y);
        break;
    case K::Key:
        text(e.name);
        byte(e.down ? 1 : 0);
        break;
    case K::Axis:
        text(e.name);
        f32(e.value);
        break;
    case K::Tilt:
        for (int i = 0; i < 3; ++i) f32(e.vector[i]);
        break;
    case K::ReleaseAll: break;
    case K::Lifecycle: byte(static_cast<std::uint8_t>(e.code)); break;
    case K::ScreenSize:
        f32(e.point.x);
        f32(e.point.y);
        break;
    case K::SafeArea:
        for (int i = 0; i < 4; ++i) f32(e.area[i]);
        break;
    case K::Command: text(e.name); break;
    }
}

void RecordingWriter::frame(double delta) {
    // Compares bits, not values, so that 0.0 and -0.0 count as different and the replay gets the
    // exact time step.
    if (mLastDelta && std::bit_cast<std::uint64_t>(*mLastDelta) == std::bit_cast<std::uint64_t>(delta)) {
        byte(fmt::kFrameSameDelta);
    } else if (const double us = std::round(delta * 1e6); us >= 0 && us < 1e9 && us / 1e6 == delta) {
        // The window keeps its frame times to whole microseconds: three bytes a frame, not nine.
        byte(fmt::kFrameMicroseconds);
        // Reached only when dividing by 1e6 gives the same double back: 0.016667 is written as
        // 16667, while 1/60 fails the test and takes the full eight bytes.
        varint(static_cast<std::uint64_t>(us));
    } else {
        byte(fmt::kFrameDelta);
        f64(delta);
    }
    // Updated after all three forms, as the reader does; the two must agree on what "same" refers
    // to.
    mLastDelta = delta;
}

// The changed entries must be in rising order without repeats: a falling index would wrap the
// unsigned distance, and the reader refuses both.
void RecordingWriter::check(const StateCheck& c) {
    byte(fmt::kCheck);
    varint(c.frame);
    u64(c.total);
    varint(c.entryCount);
    varint(c.changed.size());
    std::uint32_t previous = 0;
    for (const auto& [index, hash] : c.changed) {
        // Indices rise, so each is written as its distance from the one before.
        varint(index - previous);
        previous = index;
        u32(hash);
    }
}

void RecordingWriter::mark(std::uint64_t frame) {
    byte(fmt::kMark);
    varint(frame);
}

void RecordingWriter::end(std::uint64_t frames) {
    byte(fmt::kEnd);
    varint(frames);
}

std::string RecordingWriter::encode(const Recording& recording) {
    std::string out;
    RecordingWriter writer(out);
    writer.header(recording.header);
    for (std::size_t i = 0; i < recording.frames.size(); ++i) {
        const RecordedFrame& f = recording.frames[i];
        for (const InputEvent& e : f.events) writer.event(e);
        writer.frame(f.delta);
        if (f.check) writer.check(*f.check);
        // Frames count from 1 and `i` from 0. The mark follows its frame because the reader
        // compares it with the frames read so far.
        if (recording.mark && *recording.mark == i + 1) writer.mark(i + 1);
    }
    // Left out for a recording that did not end, so that reading it back gives `ended` false
    // again.
    if (recording.ended) writer.end(recording.frames.size());
    return out;
}

}  // namespace engine
