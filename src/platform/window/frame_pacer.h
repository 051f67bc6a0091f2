#pragma once
// Holds the window to a frame rate: after each presented frame it sleeps until the next frame is
// due. With vsync the swap itself has already waited and the sleep is short or none; without it (or
// on a faster screen) this is the cap. A frame that ran late starts the count afresh instead of
// rushing to catch up.
#include <chrono>

namespace engine {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;
    explicit FramePacer(double framesPerSecond = 60.0);

    // Call once per frame, after presenting it. Returns the seconds since the previous call.
    double endFrame();
    void reset();

private:
    Clock::duration mPeriod;
    Clock::time_point mDue;
    Clock::time_point mLast;
};

}  // namespace engine
