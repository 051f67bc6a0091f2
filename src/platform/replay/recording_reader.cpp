/*
 * Turns the bytes of a recording into a Recording in one forward pass. A Cursor hands out checked
 * values, and the first thing wrong throws a RecordingError, so no partial result is returned. The
 * header is read up to its end record; after that, input events gather in a pending frame until a
 * frame record gives the time step and closes it. State checks and the mark refer to the frames
 * already closed. Reading the file from disk is a separate step, so the parser itself works on
 * memory alone.
 */
#include "recording_reader.h"

#include <bit>
#include <cmath>
#include <fstream>

#include "platform/input/input.h"
#include "platform/lifecycle/app_lifecycle.h"
#include "recording_format.h"

namespace engine {

namespace fmt = recording_format;

namespace {

// A read position over bytes it does not own: they must outlive it. The position never passes the
// end, since each read asks `need` first, and the `what` passed along names the value in the error
// message.
class Cursor {
public:
    explicit Cursor(std::string_view bytes) : mBytes(bytes) {}

    std::size_t offset() const { return mAt; }
    bool atEnd() const { return mAt == mBytes.size(); }
    [[noreturn]] void fail(const std::string& what, std::size_t at) const { throw RecordingError(at, what); }
    [[noreturn]] void fail(const std::string& what) const { fail(what, mAt); }

    std::uint8_t byte(const char* what) {
        need(1, what);
        return static_cast<std::uint8_t>(mBytes[mAt++]);
    }
    std::uint64_t varint(const char* what) {
        const std::size_t start = mAt;
        std::uint64_t v = 0;
        // Seven bits a byte, lowest first, with the top bit set on all but the last byte: AC 02
        // gives 44 + (2 << 7) = 300. Ten bytes is the most it takes; if the tenth still asks for
        // more, the number is refused.
        for (int shift = 0; shift < 64; shift += 7) {
            const std::uint8_t b = byte(what);
            v |= static_cast<std::uint64_t>(b & 0x7f) << shift;
            if (!(b & 0x80)) return v;
        }
        fail(std::string(what) + ": a number longer than 64 bits", start);
    }
    std::uint64_t varint(const char* what, std::uint64_t max) {
        // Kept so that the error points at the number's first byte; by the time the value is known
        // the position is already past it.
        const std::size_t start = mAt;
        const std::uint64_t v = varint(what);
        if (v > max) fail(std::string(what) + ": " + std::to_string(v) + " is more than " + std::to_string(max), start);
        return v;
    }
    std::uint32_t u32(const char* what) {
        need(4, what);
        std::uint32_t v = 0;
        // Lowest byte first on every machine. The inner cast matters where char is signed: a byte
        // of 0x80 or more would otherwise widen to a negative number and set all the bits above
        // it.
        for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(mBytes[mAt++])) << (8 * i);
        return v;
    }
    std::uint64_t u64(const char* what) {
        // The low half is read in a statement of its own, which fixes the order of the two reads.
        const std::uint64_t low = u32(what);
        return low | static_cast<std::uint64_t>(u32(what)) << 32;
    }
    float f32(const char* what) {
        const std::size_t start = mAt;
        const float v = std::bit_cast<float>(u32(what));
        // NaN and infinity are refused here, so the range checks further on only ever compare
        // ordinary numbers.
        if (!std::isfinite(v)) fail(std::string(what) + ": not a finite number", start);
        return v;
    }
    double f64(const char* what) {
        const std::size_t start = mAt;
        const double v = std::bit_cast<double>(u64(what));
        if (!std::isfinite(v)) fail(std::string(what) + ": not a finite number", start);
        return v;
    }
    std::string text(const char* what) {
        // The length is held to the limit and then to the bytes left before the string is made, so
        // a false length allocates nothing.
        const std::size_t length = varint(what, fmt::kMaxText);
        need(length, what);
        std::string s(mBytes.substr(mAt, length));
        mAt += length;
        return s;
    }

private:
    void need(std::size_t count, const char* what) const {
        // Compares with what is left instead of adding `count` to the position, a sum that could
        // overflow; the subtraction cannot wrap because the position is never past the end.
        if (mBytes.size() - mAt < count) {
            fail(std::string("cut short in ") + what + " (" + std::to_string(count) + " bytes needed, " +
                 std::to_string(mBytes.size() - mAt) + " left)");
        }
    }

    std::string_view mBytes;
    std::size_t mAt = 0;
};

void readHeader(Cursor& in, RecordingHeader& h) {
    if (in.atEnd()) in.fail("an empty file, not a recording");
    for (char c : fmt::kMagic) {
        // A file shorter than the mark and one that differs from it get the same error at byte 0.
        if (in.atEnd() || in.byte("the file's mark") != static_cast<std::uint8_t>(c)) in.fail("not a farmsim recording", 0);
    }
    const std::size_t versionAt = in.offset();
    const std::uint16_t version = static_cast<std::uint16_t>(in.byte("the version") | in.byte("the version") << 8);
    if (version != fmt::kVersion) {
        in.fail("a recording of version " + std::to_string(version) + "; this build reads version " + std::to_string(fmt::kVersion),
                versionAt);
    }
    // Records may come in any order. A repeated seed or machine replaces the earlier one, while
    // keys and settings add up in file order. Only the header's end record leaves the loop;
    // running out of bytes first fails in `byte`.
    while (true) {
        const std::size_t at = in.offset();
        switch (in.byte("the header")) {
        case fmt::kSeed: h.seed = in.u32("the seed"); break;
        case fmt::kMachine: h.machine = in.text("the machine"); break;
        case fmt::kCheckInterval: h.checkInterval = static_cast<std::uint32_t>(in.varint("the check interval", 1u << 20)); break;
        case fmt::kAdsInteractive: h.adsInteractive = in.byte("the ads' mode") != 0; break;
        case fmt::kStoredKey: {
            // Read into a local first: as two arguments of one call, key and value could be read
            // in either order.
            std::string key = in.text("a stored key");
            // The 32 bits are taken back as a signed number, so FF FF FF FF is -1.
            h.storedKeys.emplace_back(std::move(key), static_cast<int>(in.u32("a stored value")));
            break;
        }
        case fmt::kAdSetting: {
            std::string setting = in.text("an ad setting");
            h.adSettings.emplace_back(std::move(setting), in.text("an ad setting's value"));
            break;
        }
        case fmt::kLaunch: {
            std::string key = in.text("a launch setting");
            h.launch.emplace_back(std::move(key), in.text("a launch setting's value"));
            break;
        }
        case fmt::kHeaderEnd: return;
        default: in.fail("an unknown header record", at);
        }
    }
}

// The tag has already been read; `at` is its offset, used for errors about the event as a whole.
// Errors inside a value carry that value's own offset.
InputEvent readEvent(Cursor& in, std::uint8_t tag, std::size_t at) {
    using K = InputEvent::Kind;
    InputEvent e;
    e.kind = static_cast<K>(tag);
    switch (e.kind) {
    case K::PointerDown:
    case K::PointerMove:
    case K::PointerUp:
        e.pointer = static_cast<int>(in.varint("a pointer id", 1u << 20));
        e.point.x = in.f32("a pointer's x");
        e.point.y = in.f32("a pointer's y");
        break;
    case K::Key:
        e.name = in.text("a key name");
        // A name the input service does not know stops the reading here instead of reaching the
        // replay. The message quotes at most 40 bytes of it, as a text may be far longer.
        if (!Input::isKnownKey(e.name)) in.fail("'" + e.name.substr(0, 40) + "' is not a key name", at);
        e.down = in.byte("a key's state") != 0;
        break;
    case K::Axis:
        e.name = in.text("an axis name");
        e.value = in.f32("an axis value");
        break;
    case K::Tilt:
        for (int i = 0; i < 3; ++i) e.vector[i] = in.f32("the tilt");
        break;
    case K::ReleaseAll: break;
    case K::Lifecycle:
        e.code = in.byte("a lifecycle event");
        // ContextLost is the upper bound, so an AppEvent value added after it is refused until
        // this line changes.
        if (e.code > static_cast<int>(AppEvent::ContextLost)) in.fail("an unknown lifecycle event", at);
        break;
    case K::ScreenSize:
        e.point.x = in.f32("the screen's width");
        e.point.y = in.f32("the screen's height");
        if (e.point.x < 1.0f || e.point.y < 1.0f || e.point.x > 16384.0f || e.point.y > 16384.0f) in.fail("a screen size out of range", at);
        break;
    case K::SafeArea:
        for (int i = 0; i < 4; ++i) e.area[i] = in.f32("the safe area");
        break;
    case K::Command: e.name = in.text("a console line"); break;
    default: in.fail("an unknown record", at);
    }
    return e;
}

// Reads one check, whose frame number must equal the count of frames read so far.
StateCheck readCheck(Cursor& in, std::uint64_t frame, std::size_t at) {
    StateCheck c;
    c.frame = in.varint("a check's frame");
    if (c.frame != frame) in.fail("a state check of frame " + std::to_string(c.frame) + " after frame " + std::to_string(frame), at);
    c.total = in.u64("a check's hash");
    c.entryCount = static_cast<std::uint32_t>(in.varint("a check's entry count", fmt::kMaxEntries));
    const std::uint64_t changed = in.varint("a check's changed count", c.entryCount);
    std::uint64_t index = 0;
    for (std::uint64_t i = 0; i < changed; ++i) {
        const std::size_t entryAt = in.offset();
        // Each entry holds its distance from the one before: 3, 2, 4 means entries 3, 5 and 9. A
        // distance of 0 would repeat an entry and is allowed only for the first, where it means
        // entry 0. Testing the range on every turn also keeps the sum from growing without limit.
        index += in.varint("a changed entry", fmt::kMaxEntries);
        if ((i > 0 && index == c.changed.back().first) || index >= c.entryCount) in.fail("a changed entry out of order or range", entryAt);
        // Bounded by the file: every entry takes at least five bytes of it.
        c.changed.emplace_back(static_cast<std::uint32_t>(index), in.u32("a changed entry's hash"));
    }
    return c;
}

}  // namespace

Recording readRecording(std::string_view bytes) {
    if (bytes.size() > fmt::kMaxFileBytes) throw RecordingError(0, "larger than " + std::to_string(fmt::kMaxFileBytes >> 20) + " MiB");
    Cursor in(bytes);
    Recording r;
    readHeader(in, r.header);
    // The frame being gathered: it gets its events first and its time step last.
    RecordedFrame pending;
    std::optional<double> lastDelta;
    std::size_t pendingAt = in.offset();
    while (!in.atEnd()) {
        const std::size_t at = in.offset();
        const std::uint8_t tag = in.byte("a record");
        // Event tags are the small numbers of InputEvent::Kind and the other records use letters,
        // so the two ranges cannot meet.
        if (tag >= 1 && tag <= static_cast<std::uint8_t>(InputEvent::Kind::Command)) {
            // Remembers where the unfinished frame begins, for the error after the loop.
            if (pending.events.empty()) pendingAt = at;
            pending.events.push_back(readEvent(in, tag, at));
            continue;
        }
        switch (tag) {
        case fmt::kFrameSameDelta:
        case fmt::kFrameMicroseconds:
        case fmt::kFrameDelta: {
            double delta = 0.0;
            if (tag == fmt::kFrameSameDelta) {
                if (!lastDelta) in.fail("a frame with the previous frame's time step, before any frame", at);
                delta = *lastDelta;
            } else if (tag == fmt::kFrameMicroseconds) {
                // The same division the writer tested with, so the result is the very double that
                // was recorded: 16667 gives 0.016667.
                delta = static_cast<double>(in.varint("a frame's time step", 1000000)) / 1e6;
            } else {
                delta = in.f64("a frame's time step");
            }
            if (delta < 0.0 || delta > fmt::kMaxDelta) in.fail("a frame's time step out of range", at);
            lastDelta = delta;
            pending.delta = delta;
            r.frames.push_back(std::move(pending));
            // A moved-from frame has no promised contents, so it is reset before the next events
            // go in.
            pending = {};
            break;
        }
        case fmt::kCheck: {
            // A check belongs directly to the last closed frame: at most one for each, and before
            // any event of the next.
            if (r.frames.empty() || r.frames.back().check || !pending.events.empty()) in.fail("a state check that follows no frame", at);
            r.frames.back().check = readCheck(in, r.frames.size(), at);
            break;
        }
        case fmt::kMark: {
            const std::uint64_t frame = in.varint("a mark");
            // The number must be that of the last closed frame, and a second mark is refused.
            if (frame != r.frames.size() || r.mark) in.fail("a mark out of place", at);
            r.mark = frame;
            break;
        }
        case fmt::kEnd: {
            const std::uint64_t frames = in.varint("the frame count");
            // The count guards against lost or doubled frames, and events still waiting would have
            // no frame to go to.
            if (frames != r.frames.size() || !pending.events.empty()) {
                in.fail("the end says " + std::to_string(frames) + " frames after " + std::to_string(r.frames.size()), at);
            }
            if (!in.atEnd()) in.fail("bytes after the end", in.offset());
            r.ended = true;
            return r;
        }
        default: in.fail("an unknown record", at);
        }
    }
    // Events with no frame after them cannot be replayed, so this is an error, unlike a file that
    // stops right after a frame.
    if (!pending.events.empty()) in.fail("cut in the middle of a frame (its events start here, and no frame follows)", pendingAt);
    return r;
}

std::string readRecordingFile(const std::filesystem::path& file) {
    std::error_code ec;
    // Asked first to give a folder a clear message. An error from this call is not lost:
    // `file_size` then fails as well and reports its own.
    if (std::filesystem::is_directory(file, ec)) throw RecordingError(0, file.string() + " is a folder, not a recording");
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) throw RecordingError(0, "cannot read " + file.string() + ": " + ec.message());
    // Checked before the buffer is allocated.
    if (size > fmt::kMaxFileBytes)
        throw RecordingError(0, file.string() + " is larger than " + std::to_string(fmt::kMaxFileBytes >> 20) + " MiB");
    std::ifstream in(file, std::ios::binary);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    // Also covers a file that could not be opened, or that became shorter since its size was
    // taken. An empty file passes and is refused by `readRecording`.
    if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) throw RecordingError(0, "cannot read " + file.string());
    return bytes;
}

}  // namespace engine
