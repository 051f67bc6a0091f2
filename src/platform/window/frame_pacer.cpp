/*
 * Paces frames against a due time on a steady clock, sleeping only when a frame finishes early.
 */
#include "frame_pacer.h"

#include <thread>

namespace engine {

FramePacer::FramePacer(double framesPerSecond)
    : mPeriod(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / framesPerSecond))) {
    reset();
}

void FramePacer::reset() {
    mLast = Clock::now();
    mDue = mLast + mPeriod;
}

double FramePacer::endFrame() {
    auto now = Clock::now();
    if (now < mDue) {
        std::this_thread::sleep_until(mDue);
        now = Clock::now();
    }
    // Stepping from the old due time stops oversleeping from adding up: waking 1 ms late shortens
    // the next wait by 1 ms.
    mDue += mPeriod;
    if (now > mDue) mDue = now + mPeriod;  // behind by more than a frame: do not rush
    const double elapsed = std::chrono::duration<double>(now - mLast).count();
    mLast = now;
    return elapsed;
}

}  // namespace engine
