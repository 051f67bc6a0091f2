/*
 * Runs clip synthesis on one worker thread and hands the results over through a list of jobs. A
 * job goes from Waiting to Working to Made under the mutex, and take() moves it to Taken, either
 * to collect the result or to claim a clip the worker has not begun. The slow making itself
 * happens outside the lock, on the job's private copy.
 */
#include "clip_maker.h"

#include <chrono>

#include "clip_cache.h"
#include "clip_synth.h"
#include "platform/core/log.h"

namespace engine {

ClipMaker::ClipMaker(const std::vector<AudioClip*>& clips, std::optional<std::filesystem::path> cacheFolder, Log* log) : mLog(log) {
    mJobs.reserve(clips.size());
    for (AudioClip* clip : clips) {
        if (!clip || !clip->samples.empty()) continue;
        Job job;
        job.target = clip;
        // The worker fills this copy, so the target clip can be used on the owner's thread without
        // a lock.
        job.work = *clip;
        mJobs.push_back(std::move(job));
    }
    // Started last: run() holds references into mJobs, which must not grow from here on.
    mWorker = std::thread([this, folder = std::move(cacheFolder)] { run(folder); });
}

ClipMaker::~ClipMaker() {
    {
        std::lock_guard lock(mMutex);
        mStop = true;
    }
    mWorker.join();
}

void ClipMaker::run(std::optional<std::filesystem::path> cacheFolder) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point begin = Clock::now();
    // Its own cache object: the caller's may be making a clip on the other thread at the same time.
    std::optional<ClipCache> cache;
    if (cacheFolder) cache.emplace(*cacheFolder, mLog);
    int made = 0;
    for (Job& job : mJobs) {
        {
            std::lock_guard lock(mMutex);
            if (mStop) break;
            // Passes by a job that take() has claimed.
            if (job.state != State::Waiting) continue;
            job.state = State::Working;
        }
        std::string error;
        // No lock is held here, so take() can claim or collect other clips meanwhile. Working
        // keeps take() away from this job's data.
        const bool ok = cache ? cache->fill(job.work, error) : synthesizeClip(job.work, error);
        {
            std::lock_guard lock(mMutex);
            job.made = ok;
            job.error = std::move(error);
            job.state = State::Made;
        }
        ++made;
        mChanged.notify_all();
    }
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - begin).count();
    if (mLog) mLog->info("audio: " + std::to_string(made) + " clips made in " + std::to_string(ms) + " ms on a worker thread");
    {
        std::lock_guard lock(mMutex);
        mDone = true;
    }
    mChanged.notify_all();
}

bool ClipMaker::take(AudioClip& clip, std::string& outError) {
    std::unique_lock lock(mMutex);
    for (Job& job : mJobs) {
        if (job.target != &clip) continue;
        if (job.state == State::Taken) return false;
        if (job.state == State::Waiting) {
            job.state = State::Taken;  // wanted now: the caller makes it, the worker passes it by
            return false;
        }
        // The job is Working or Made here. Waiting releases the mutex, which the worker needs to
        // publish the result; a stop request cannot strand this wait, since a job in hand is
        // finished first.
        mChanged.wait(lock, [&job] { return job.state == State::Made; });
        clip.samples = std::move(job.work.samples);
        clip.sampleRate = job.work.sampleRate;
        clip.channels = job.work.channels;
        // outError is left alone on success. A failed clip still returns true, so the caller does
        // not try to make it again.
        if (!job.made) outError = job.error;
        job.state = State::Taken;
        return true;
    }
    return false;
}

void ClipMaker::waitUntilDone() {
    std::unique_lock lock(mMutex);
    mChanged.wait(lock, [this] { return mDone; });
}

}  // namespace engine
