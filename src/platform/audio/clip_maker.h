#pragma once
// Makes sound clips on a worker thread, so the window shows its first frames while the clips are
// read from the cache or synthesised (a first start synthesises them all: a fifth of a second).
//
// Only the thread that created the maker writes to the clips: it takes each result over when the
// clip is first asked for (take), waiting if the worker is on that very clip. A clip the worker has
// not reached yet is handed back to the caller to make at once, and the worker then skips it.
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "audio_clip.h"

namespace engine {

class Log;

class ClipMaker {
public:
    // Starts the worker on `clips`, in order. With `cacheFolder`, clips are read from it or kept there.
    ClipMaker(const std::vector<AudioClip*>& clips, std::optional<std::filesystem::path> cacheFolder, Log* log);
    ~ClipMaker();  // the worker stops after the clip in hand
    ClipMaker(const ClipMaker&) = delete;
    ClipMaker& operator=(const ClipMaker&) = delete;

    // True when `clip` was made here: its samples are filled, and `outError` holds the reason if the
    // making failed (the clip is then silence). False when the caller must make it itself: not one
    // of this maker's clips, already taken, or not reached by the worker yet.
    bool take(AudioClip& clip, std::string& outError);
    // Blocks until the worker has gone through every clip.
    void waitUntilDone();

private:
    enum class State { Waiting, Working, Made, Taken };
    struct Job {
        AudioClip* target = nullptr;
        AudioClip work;  // a copy of the recipe, filled by the worker
        State state = State::Waiting;
        bool made = false;
        std::string error;
    };

    void run(std::optional<std::filesystem::path> cacheFolder);

    Log* mLog;
    std::vector<Job> mJobs;  // fixed once the worker runs; guarded by mMutex
    std::mutex mMutex;
    std::condition_variable mChanged;
    bool mStop = false;
    bool mDone = false;
    std::thread mWorker;
};

}  // namespace engine
