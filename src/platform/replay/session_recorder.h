#pragma once
// Records a session as it is played: the header before the first scene, then the input events
// that reach the game through the InputPath, each frame's time step and, every kCheckInterval
// frames, a state check (state_hash.h). The session is kept in memory from its start, so that a
// copy can be saved at any time (the window's bug-report key), and can be written to a file as it
// goes (`--record FILE`, the console's `record FILE`): each frame's records reach the file when
// the frame ends, so a crash leaves a file that reads up to its last whole frame.
//
// What it keeps in memory is bounded by kMemoryLimit; past it the in-memory copy is dropped (a file
// being written goes on) and the log says so once.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/runtime/runtime_hooks.h"
#include "recording.h"
#include "recording_writer.h"

namespace engine {

class InputPath;
class Runtime;

class SessionRecorder : public RuntimeHooks {
public:
    static constexpr std::uint32_t kCheckInterval = 60;
    static constexpr std::size_t kMemoryLimit = 32u << 20;

    SessionRecorder(Runtime& runtime, InputPath& path);
    ~SessionRecorder() override;
    SessionRecorder(const SessionRecorder&) = delete;
    SessionRecorder& operator=(const SessionRecorder&) = delete;

    // Starts the recording from `header`, before the first scene loads and the first frame runs.
    void start(const RecordingHeader& header);
    bool started() const { return mStarted; }
    std::uint64_t frames() const { return mFrames; }
    std::size_t bytesKept() const { return mMemory.size(); }

    // Writes the session so far to `file` and every frame from now on; false with `error` when the
    // file cannot be written or the in-memory copy is gone.
    bool recordTo(const std::filesystem::path& file, std::string& error);
    bool recordingToFile() const { return mFile.is_open(); }
    const std::filesystem::path& filePath() const { return mFilePath; }
    // Ends the file with its end record; the in-memory recording goes on.
    void stopFile();
    // Writes the session kept in memory, ended, with a mark where its last `seconds` of play begin
    // (a replay in the window can run up to the mark unseen and show what came after).
    bool saveCopy(const std::filesystem::path& file, double seconds, std::string& error) const;
    // The session kept in memory as a finished recording's bytes.
    std::string copyBytes(double markSeconds = 0.0) const;

    // A console line that changes the game is recorded as it is, and the input it gives on its way
    // (a click's press) is not recorded again: a replay runs the line once more.
    class CommandScope {
    public:
        CommandScope(SessionRecorder* recorder, const std::string& line);
        ~CommandScope();
        CommandScope(const CommandScope&) = delete;
        CommandScope& operator=(const CommandScope&) = delete;

    private:
        SessionRecorder* mRecorder;
    };

    void onFrameStart(double unscaledDelta) override;
    void onFrameComplete() override;

private:
    struct Checkpoint {
        std::uint64_t frame;
        double clock;        // unscaled seconds after that frame
        std::size_t offset;  // bytes of the recording up to and with its check
    };
    void onEvent(const InputEvent& event);
    void takeCheck();
    void flush();

    Runtime& mRuntime;
    InputPath& mPath;
    bool mStarted = false;
    int mMuted = 0;
    std::uint64_t mFrames = 0;
    double mClock = 0.0;
    std::string mStaging;  // this frame's records, until it ends
    RecordingWriter mWriter{mStaging};
    std::string mMemory;
    bool mMemoryDropped = false;
    std::vector<Checkpoint> mCheckpoints;
    std::vector<std::uint32_t> mLastEntries;
    std::ofstream mFile;
    std::filesystem::path mFilePath;
};

}  // namespace engine
