/*
 * Turns a running session into recording bytes held in up to two places, a string in memory and an
 * optional file. Input events and the runtime's hook calls append records to mStaging through
 * mWriter, and flush passes those bytes on to mMemory and mFile. start comes first, since it
 * writes the header and attaches to both sources. The end record is added only by stopFile and
 * copyBytes, so the memory copy can keep growing.
 */
#include "session_recorder.h"

#include <algorithm>

#include "input_path.h"
#include "platform/core/log.h"
#include "platform/runtime/runtime.h"
#include "state_hash.h"

namespace engine {

SessionRecorder::SessionRecorder(Runtime& runtime, InputPath& path) : mRuntime(runtime), mPath(path) {}

SessionRecorder::~SessionRecorder() {
    if (mStarted) {
        // The listener captures this object and the runtime holds a pointer to it, so both are
        // detached before the members go.
        mPath.setListener({});
        mRuntime.removeHooks(*this);
    }
    stopFile();
}

void SessionRecorder::start(const RecordingHeader& header) {
    if (mStarted) return;
    mStarted = true;
    RecordingHeader h = header;
    // The caller's interval is overwritten by the one onFrameComplete uses.
    h.checkInterval = kCheckInterval;
    mWriter.header(h);
    flush();
    mPath.setListener([this](const InputEvent& e) { onEvent(e); });
    mRuntime.addHooks(*this);
}

void SessionRecorder::onEvent(const InputEvent& event) {
    // mMuted is a depth count: with nested command scopes, events stay out until the outermost one
    // ends.
    if (mMuted == 0) mWriter.event(event);
}

void SessionRecorder::onFrameStart(double unscaledDelta) {
    mWriter.frame(unscaledDelta);
    // Raised before the frame runs, so the first frame is number 1 and a check taken at its end
    // carries its own number.
    ++mFrames;
    mClock += unscaledDelta;
}

void SessionRecorder::onFrameComplete() {
    // Checks fall on frames 60, 120 and so on, and go in before the flush so that they travel with
    // their frame.
    if (mFrames % kCheckInterval == 0) takeCheck();
    flush();
}

void SessionRecorder::takeCheck() {
    const StateSnapshot snapshot = takeStateSnapshot(mRuntime);
    StateCheck check;
    check.frame = mFrames;
    check.total = snapshot.total();
    check.entryCount = static_cast<std::uint32_t>(snapshot.entries.size());
    // Only entries that differ from the previous check are written. With {5, 7, 9} before and {5,
    // 8, 9, 4} now, changed holds (1, 8) and (3, 4), and entryCount is 4. The first check writes
    // every entry.
    for (std::uint32_t i = 0; i < check.entryCount; ++i) {
        if (i >= mLastEntries.size() || mLastEntries[i] != snapshot.entries[i]) check.changed.emplace_back(i, snapshot.entries[i]);
    }
    mLastEntries = snapshot.entries;
    mWriter.check(check);
    // The staged bytes are not in mMemory yet, so the sum is the offset just past this check once
    // flush has run.
    mCheckpoints.push_back({mFrames, mClock, mMemory.size() + mStaging.size()});
}

void SessionRecorder::flush() {
    if (mStaging.empty()) return;
    if (!mMemoryDropped) {
        // Pending bytes are counted before they are appended, so mMemory never grows past the
        // limit.
        if (mMemory.size() + mStaging.size() > kMemoryLimit) {
            mMemoryDropped = true;
            mMemory.clear();
            mMemory.shrink_to_fit();
            mCheckpoints.clear();
            mRuntime.log().info("recording: the session is longer than the " + std::to_string(kMemoryLimit >> 20) +
                                " MiB kept in memory; only a file being written keeps it from here");
        } else {
            mMemory += mStaging;
        }
    }
    if (mFile.is_open()) {
        mFile.write(mStaging.data(), static_cast<std::streamsize>(mStaging.size()));
        mFile.flush();
        if (!mFile) {
            mRuntime.log().error("recording: cannot write " + mFilePath.string() + "; the recording to it stops here");
            mFile.close();
        }
    }
    mStaging.clear();
}

bool SessionRecorder::recordTo(const std::filesystem::path& file, std::string& error) {
    if (!mStarted || mMemoryDropped) {
        error = mStarted ? "the session is longer than the in-memory recording holds" : "no session is being recorded";
        return false;
    }
    // The new file gets what mMemory holds; bytes still staged follow with the next flush, so
    // nothing is missed or doubled.
    stopFile();
    mFile.open(file, std::ios::binary | std::ios::trunc);
    mFile.write(mMemory.data(), static_cast<std::streamsize>(mMemory.size()));
    mFile.flush();
    // Open, write and flush all report through the stream's state, so one test covers them.
    if (!mFile) {
        mFile.close();
        error = "cannot write " + file.string();
        return false;
    }
    mFilePath = file;
    mRuntime.log().info("recording: the session goes to " + file.string());
    return true;
}

void SessionRecorder::stopFile() {
    if (!mFile.is_open()) return;
    std::string end;
    // A separate writer on a local string keeps the end record out of mStaging, and so out of
    // mMemory.
    RecordingWriter(end).end(mFrames);
    mFile.write(end.data(), static_cast<std::streamsize>(end.size()));
    mFile.close();
}

std::string SessionRecorder::copyBytes(double markSeconds) const {
    std::string out;
    std::size_t markAt = 0;
    std::uint64_t markFrame = 0;
    if (markSeconds > 0.0) {
        // The last check at or before the start of the last `markSeconds`.
        for (const Checkpoint& c : mCheckpoints) {
            // Checkpoints are in clock order, so the search stops at the first one too late. At
            // clock 100 with 30 seconds asked for, the last check at 70 or earlier wins; if there
            // is none, no mark is written.
            if (c.clock > mClock - markSeconds) break;
            markAt = c.offset;
            markFrame = c.frame;
        }
    }
    RecordingWriter writer(out);
    if (markFrame > 0) {
        out.append(mMemory, 0, markAt);
        writer.mark(markFrame);
        out.append(mMemory, markAt, std::string::npos);
    } else {
        out = mMemory;
    }
    writer.end(mFrames);
    return out;
}

bool SessionRecorder::saveCopy(const std::filesystem::path& file, double seconds, std::string& error) const {
    if (!mStarted || mMemoryDropped) {
        error = mStarted ? "the session is longer than the in-memory recording holds" : "no session is being recorded";
        return false;
    }
    const std::string bytes = copyBytes(seconds);
    std::error_code ec;
    // The error code is not read: if the directory is missing, opening the file fails and the test
    // below reports it.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

SessionRecorder::CommandScope::CommandScope(SessionRecorder* recorder, const std::string& line)
    : mRecorder(recorder && recorder->mStarted ? recorder : nullptr) {
    if (!mRecorder) return;
    // A line run inside another is not written, as replaying the outer line runs it again.
    if (mRecorder->mMuted == 0) {
        InputEvent e;
        e.kind = InputEvent::Kind::Command;
        e.name = line;
        mRecorder->mWriter.event(e);
    }
    ++mRecorder->mMuted;
}

SessionRecorder::CommandScope::~CommandScope() {
    if (mRecorder) --mRecorder->mMuted;
}

}  // namespace engine
