#pragma once
// Plays a recording back into a runtime built from its header (recording_header.h): before each
// frame the recorded events go through the same InputPath the window uses (a recorded console line
// goes to the console), then the frame runs with the recorded time step, and where the recording
// carries a state check the replay's own state must hash the same. The first check that differs
// stops the replay and names the entries (objects, the stored keys, the screen) that differ.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "recording.h"

namespace engine {

class InputPath;
class Runtime;

class SessionReplayer {
public:
    // Runs a recorded console line; returns the problem in words, or nothing when it ran.
    using CommandRunner = std::function<std::optional<std::string>(const std::string& line)>;
    static constexpr std::size_t kNamedDifferences = 8;

    SessionReplayer(Runtime& runtime, InputPath& path, const Recording& recording, CommandRunner commands = {});

    // Delivers the next frame's events; its time step, or nothing when every frame has run or the
    // replay has failed.
    std::optional<double> beginFrame();
    // After that frame: compares its state check if it has one; false once the replay has failed.
    bool endFrame();
    // Runs every remaining frame (headless): true when every check matched.
    bool runAll();

    bool failed() const { return !mFailure.empty(); }
    const std::string& failure() const { return mFailure; }
    std::uint64_t framesRun() const { return mNext; }
    std::uint64_t checksMatched() const { return mChecks; }
    // The frame a saved copy marks as the start of its last minutes (0: none).
    std::uint64_t markFrame() const { return mRecording.mark.value_or(0); }
    // "N frames, M state checks, the same state at each" once the whole recording has run.
    std::string summary() const;

private:
    void compare(const StateCheck& check);

    Runtime& mRuntime;
    InputPath& mPath;
    const Recording& mRecording;
    CommandRunner mCommands;
    std::uint64_t mNext = 0;  // frames begun
    std::uint64_t mChecks = 0;
    std::vector<std::uint32_t> mRecorded;  // the recording's entries as of its last check
    std::string mFailure;
};

}  // namespace engine
