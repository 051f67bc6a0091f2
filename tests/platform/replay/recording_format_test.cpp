// The recording file: what is written reads back the same, and a damaged or hostile file is an
// error naming its byte offset, never a crash or a huge allocation.
#include <functional>

#include <gtest/gtest.h>

#include "platform/replay/recording_format.h"
#include "platform/replay/recording_reader.h"
#include "platform/replay/recording_writer.h"

namespace {

using engine::InputEvent;
using Kind = engine::InputEvent::Kind;

// Four frames that between them store a time step in each of the forms the size test measures:
// 1/60 s in full, then the same step again, then 0.016667 s as whole microseconds, then
// 0.0123456789 s in full again. Checks follow the second and the fourth frame, in step with
// checkInterval = 2, and the mark names the second.
engine::Recording sampleRecording() {
    engine::Recording r;
    r.header.seed = 7;
    r.header.machine = "x86_64";
    r.header.checkInterval = 2;
    r.header.adsInteractive = true;
    r.header.storedKeys = {{"coins", -5}, {"level", 2}};
    r.header.adSettings = {{"latency", "0.20000000000000001"}};
    r.header.launch = {{"scene", "MainMenu"}};
    // Gives an event of one kind with its other fields at their defaults. ReleaseAll and PointerUp
    // go into the frames just so, and the other kinds get only the fields they carry.
    auto event = [](Kind kind) {
        InputEvent e;
        e.kind = kind;
        return e;
    };
    InputEvent down = event(Kind::PointerDown);
    down.pointer = 3;
    down.point = {640.5f, 20.25f};
    InputEvent key = event(Kind::Key);
    key.name = "escape";
    key.down = true;
    InputEvent axis = event(Kind::Axis);
    axis.name = "Mouse X";
    axis.value = -0.5f;
    InputEvent tilt = event(Kind::Tilt);
    tilt.vector = {0.25f, 0.0f, -0.9f};
    InputEvent life = event(Kind::Lifecycle);
    life.code = 2;
    InputEvent screen = event(Kind::ScreenSize);
    screen.point = {1280, 720};
    InputEvent area = event(Kind::SafeArea);
    area.area = {0.1f, 0, 0.05f, 0};
    InputEvent command = event(Kind::Command);
    command.name = "setpref coins 10";
    r.frames.push_back({1.0 / 60.0, {screen, area, down}, std::nullopt});
    // The check covers 5 entries but lists just three, each as an index and a value. An index has
    // to stay below the count: here 4 < 5, and in the fourth frame 5 < 6, where the count has
    // grown by one and only the new entry is listed.
    r.frames.push_back({1.0 / 60.0, {key, axis, tilt}, engine::StateCheck{2, 0x1234567890abcdefull, 5, {{0, 11}, {3, 12}, {4, 13}}}});
    r.frames.push_back({0.016667, {life, event(Kind::ReleaseAll), event(Kind::PointerUp), command}, std::nullopt});
    r.frames.push_back({0.0123456789, {}, engine::StateCheck{4, 99, 6, {{5, 1}}}});
    r.mark = 2;
    r.ended = true;
    return r;
}

TEST(RecordingFormat, WhatIsWrittenReadsBackTheSameAndFramesCostFewBytes) {
    const engine::Recording r = sampleRecording();
    const std::string bytes = engine::RecordingWriter::encode(r);
    const engine::Recording back = engine::readRecording(bytes);
    EXPECT_EQ(back.header, r.header);
    EXPECT_EQ(back.frames, r.frames);
    EXPECT_EQ(back.mark, r.mark);
    EXPECT_TRUE(back.ended);

    // A frame with no events and the previous time step is one byte; one in whole microseconds four.
    std::string same, micro, odd;
    // Each writer remembers its own previous time step, so three separate writers keep the
    // measurements apart.
    engine::RecordingWriter a(same), b(micro), c(odd);
    a.frame(1.0 / 60.0);
    const std::size_t first = same.size();
    a.frame(1.0 / 60.0);
    EXPECT_EQ(same.size() - first, 1u);
    // 0.016667 s is 16667 microseconds. That is above 16383, the most two seven-bit groups can
    // hold, so it takes three bytes after the record's tag.
    b.frame(0.016667);
    EXPECT_EQ(micro.size(), 4u);
    // 1/60 s is 16666.67 microseconds, not a whole number, so the tag is followed by the full
    // eight-byte double. Rounding it would make a replay step by a different time.
    c.frame(1.0 / 60.0);
    EXPECT_EQ(odd.size(), 9u);
}

// No bytes are trimmed here: with ended and the mark cleared before encoding, the file simply
// stops after the last frame and its check. The reader must accept that, as a game that dies while
// recording leaves such a file.
TEST(RecordingFormat, AFileCutAfterAWholeFrameReadsUpToThatFrame) {
    engine::Recording r = sampleRecording();
    r.ended = false;
    r.mark.reset();
    const engine::Recording back = engine::readRecording(engine::RecordingWriter::encode(r));
    EXPECT_FALSE(back.ended);
    EXPECT_EQ(back.frames.size(), 4u);
}

// One way to spoil a good file. The message is a fragment looked for in the error's text, and the
// offset is worked out from the same good bytes, since a case such as trailing bytes depends on
// the file's length.
struct Damage {
    const char* what;
    std::function<std::string(const std::string& good)> make;
    const char* message;
    std::function<std::size_t(const std::string& good)> offset;
};

// Encodes the same header as the good file, so its length is the offset of the first record there.
// Cases cut at that point and put their own record in its place.
std::string headerOnly() {
    std::string out;
    engine::RecordingWriter(out).header(sampleRecording().header);
    return out;
}

TEST(RecordingFormat, DamagedOrHostileFilesAreErrorsNamingTheByteOffset) {
    const std::string good = engine::RecordingWriter::encode(sampleRecording());
    const std::size_t body = headerOnly().size();
    // For cases whose offset doesn't depend on the good file: wraps a fixed number in the function
    // type that Damage wants.
    auto at = [](std::size_t n) { return [n](const std::string&) { return n; }; };
    // The offset names where the failing value or record starts, not where the bytes run out: a
    // file cut at 14 is reported at 11, where the seed begins. The huge string's length bytes ff
    // ff ff ff 0f, seven bits each with the lowest first, make 4294967295 with no text behind
    // them, so the length alone must be refused. Strings holding zero bytes are built with an
    // explicit length, as a plain literal would end at the first zero.
    const std::vector<Damage> cases = {
        {"empty", [](const std::string&) { return std::string(); }, "an empty file", at(0)},
        {"another file", [](const std::string&) { return std::string("{\"objects\": []}"); }, "not a farmsim recording", at(0)},
        {"another version", [](const std::string& g) { return g.substr(0, 8) + '\x02' + g.substr(9); },
         "version 2; this build reads version 1", at(8)},
        {"cut in the header", [](const std::string& g) { return g.substr(0, 14); }, "cut short in the seed", at(11)},
        {"a huge string", [](const std::string& g) { return g.substr(0, 10) + 'M' + "\xff\xff\xff\xff\x0f"; }, "more than 65536", at(11)},
        {"a number past 64 bits", [](const std::string& g) { return g.substr(0, 10) + 'I' + std::string(11, '\xff'); },
         "longer than 64 bits", at(11)},
        {"an unknown record", [body](const std::string& g) { return g.substr(0, body) + 'Z'; }, "an unknown record", at(body)},
        {"events with no frame after them", [body](const std::string& g) { return g.substr(0, body) + '\x07'; },
         "cut in the middle of a frame", at(body)},
        {"cut in a pointer event", [body](const std::string& g) { return g.substr(0, body) + std::string("\x01\x00\x00", 3); },
         "cut short in a pointer's x", at(body + 2)},
        {"the previous time step before any frame", [body](const std::string& g) { return g.substr(0, body) + 'F'; }, "before any frame",
         at(body)},
        {"bytes after the end", [](const std::string& g) { return g + 'F'; }, "bytes after the end",
         [](const std::string& g) { return g.size(); }},
        {"a key name that is none", [body](const std::string& g) { return g.substr(0, body) + '\x04' + '\x03' + "zzz" + '\x01' + 'G'; },
         "is not a key name", at(body)},
        {"a time step that is not a number",
         [body](const std::string& g) { return g.substr(0, body) + 'G' + std::string("\x00\x00\x00\x00\x00\x00\xf8\x7f", 8); },
         "not a finite number", at(body + 1)},
    };
    for (const Damage& d : cases) {
        SCOPED_TRACE(d.what);
        try {
            engine::readRecording(d.make(good));
            // Reached only when the reader accepts the damaged bytes. An exception of another type
            // passes the catch below and fails the test too.
            ADD_FAILURE() << "read without an error";
        } catch (const engine::RecordingError& e) {
            EXPECT_NE(std::string(e.what()).find(d.message), std::string::npos) << e.what();
            EXPECT_EQ(e.offset, d.offset(good)) << e.what();
        }
    }
}

// Both halves go through the real writer, so everything before the bad count is well formed and
// the reader gets as far as the check.
TEST(RecordingFormat, AStateCheckCannotAskForMoreEntriesThanTheLimitOrTheFileHolds) {
    std::string bytes = headerOnly();
    engine::RecordingWriter w(bytes);
    w.frame(0.02);
    engine::StateCheck check{1, 0, engine::recording_format::kMaxEntries, {}};
    w.check(check);
    // The check claims every entry changed but carries none of them: the reader runs out of file.
    bytes.resize(bytes.size() - 1);
    // The byte just dropped was the count of changed entries, 0. These four take its place and
    // read as 8 << 21 = 16777216, seven bits a byte with the lowest first.
    bytes += std::string("\x80\x80\x80\x08", 4);
    EXPECT_THROW(engine::readRecording(bytes), engine::RecordingError);

    std::string tooMany = headerOnly();
    engine::RecordingWriter(tooMany).frame(0.02);
    engine::RecordingWriter(tooMany).check(engine::StateCheck{1, 0, engine::recording_format::kMaxEntries + 1, {}});
    try {
        engine::readRecording(tooMany);
        ADD_FAILURE() << "read without an error";
    } catch (const engine::RecordingError& e) {
        // Running out of file throws the same type, so the text has to show that the limit itself
        // refused the count, one above kMaxEntries.
        EXPECT_NE(std::string(e.what()).find("entry count"), std::string::npos) << e.what();
    }
}

}  // namespace
