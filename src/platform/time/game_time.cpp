#include "game_time.h"

#include <algorithm>

namespace engine {

void GameTime::beginFrame(double unscaledDelta) {
    const double capped = std::clamp(unscaledDelta, 0.0, static_cast<double>(kMaxFrameDelta));
    mUnscaledDelta = static_cast<float>(capped);
    mDelta = static_cast<float>(capped * mScale);
    mUnscaledClock += capped;
    mClock += capped * mScale;
    mAccumulator += capped * mScale;
    ++mFrameCount;
}

void GameTime::passInBackground(double unscaledDelta) {
    // Capped like a frame, so that the clock cannot leap when the host wakes up after a long time.
    const double capped = std::clamp(unscaledDelta, 0.0, static_cast<double>(kMaxFrameDelta));
    mUnscaledDelta = static_cast<float>(capped);
    mDelta = 0.0f;
    mUnscaledClock += capped;
}

bool GameTime::takeFixedStep() {
    // A hair of slack so that 50 frames of 0.02 s give 50 steps despite rounding.
    if (mAccumulator + 1e-9 < kFixedStep) {
        mInFixedStep = false;
        return false;
    }
    mAccumulator -= kFixedStep;
    if (mAccumulator < 0.0) mAccumulator = 0.0;
    mFixedClock += kFixedStep;
    mInFixedStep = true;
    return true;
}

}  // namespace engine
