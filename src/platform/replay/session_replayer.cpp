/*
 * Drives a runtime through a recording frame by frame and compares state hashes on the way. A
 * round is beginFrame, the runtime's frame with the step it returned, then endFrame; runAll is
 * that loop. A failed console line or a differing check fills mFailure, after which no further
 * step is given out.
 */
#include "session_replayer.h"

#include "input_path.h"
#include "platform/runtime/runtime.h"
#include "state_hash.h"

namespace engine {

SessionReplayer::SessionReplayer(Runtime& runtime, InputPath& path, const Recording& recording, CommandRunner commands)
    : mRuntime(runtime), mPath(path), mRecording(recording), mCommands(std::move(commands)) {}

std::optional<double> SessionReplayer::beginFrame() {
    if (failed() || mNext >= mRecording.frames.size() || mRuntime.quitRequested()) return std::nullopt;
    const RecordedFrame& frame = mRecording.frames[mNext];
    for (const InputEvent& e : frame.events) {
        if (e.kind != InputEvent::Kind::Command) {
            mPath.deliver(e);
            continue;
        }
        const std::optional<std::string> problem =
            mCommands ? mCommands(e.name) : std::optional<std::string>("this replay cannot run console lines");
        if (problem) {
            // mNext has not been raised yet, so a failure ahead of the first frame reads "frame
            // 1".
            mFailure = "frame " + std::to_string(mNext + 1) + ": the recorded console line '" + e.name + "' failed: " + *problem;
            return std::nullopt;
        }
    }
    ++mNext;
    return frame.delta;
}

bool SessionReplayer::endFrame() {
    if (failed()) return false;
    // mNext already counts the frame that just ran, so its record is at mNext - 1.
    if (mNext > 0 && mRecording.frames[mNext - 1].check) compare(*mRecording.frames[mNext - 1].check);
    return !failed();
}

bool SessionReplayer::runAll() {
    while (const auto delta = beginFrame()) {
        mRuntime.frame(*delta);
        if (!endFrame()) return false;
    }
    return !failed();
}

void SessionReplayer::compare(const StateCheck& check) {
    // Checks carry only changes, so mRecorded is kept from one to the next. Holding {5, 7, 9}, a
    // count of 4 with (1, 8) and (3, 4) gives {5, 8, 9, 4}; a smaller count cuts the tail.
    mRecorded.resize(check.entryCount);
    for (const auto& [index, hash] : check.changed) mRecorded[index] = hash;
    const StateSnapshot own = takeStateSnapshot(mRuntime);
    if (own.total() == check.total && own.entries == mRecorded) {
        ++mChecks;
        return;
    }
    std::string named;
    std::size_t differing = 0;
    const std::size_t common = std::min(own.entries.size(), mRecorded.size());
    for (std::size_t i = 0; i < common; ++i) {
        if (own.entries[i] == mRecorded[i]) continue;
        // Every difference is counted but only the first 8 are named: 11 differences give 8 names
        // "and 3 more".
        if (++differing <= kNamedDifferences)
            named += (named.empty() ? "" : ", ") + describeStateEntry(mRuntime, static_cast<std::uint32_t>(i));
    }
    mFailure = "frame " + std::to_string(check.frame) + ": the game's state differs from the recording's";
    if (own.entries.size() != mRecorded.size()) {
        // The first two entries are the stored keys and the screen, so they are taken off to count
        // objects.
        mFailure += " (the replay has " + std::to_string(own.entries.size() - 2) + " objects, the recording " +
                    std::to_string(mRecorded.size() >= 2 ? mRecorded.size() - 2 : 0) + ")";
    }
    if (differing > 0) {
        mFailure += "; differing: " + named;
        if (differing > kNamedDifferences) mFailure += " and " + std::to_string(differing - kNamedDifferences) + " more";
    } else if (own.entries.size() == mRecorded.size()) {
        mFailure += " (the recording's total hash does not match its own entries: a damaged file)";
    }
}

std::string SessionReplayer::summary() const {
    return std::to_string(mNext) + " frames, " + std::to_string(mChecks) + " state checks, the same state at each";
}

}  // namespace engine
