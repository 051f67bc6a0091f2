#pragma once
// The autopilot's part when an ad covers the game: it lets a full-screen ad show for a moment, as a
// player looks at it, then taps its X; a consent form it answers with Accept. It works at the end of
// every frame, the frames a full-screen ad stops the game included, and presses only what a finger
// can reach on the ad layer.
#include <string>

#include "platform/runtime/runtime_hooks.h"

namespace engine {
class Runtime;
}

namespace game::autopilot {

class PlayReport;

class AdCloser : public engine::RuntimeHooks {
public:
    AdCloser(engine::Runtime& runtime, PlayReport& report);
    ~AdCloser() override;
    AdCloser(const AdCloser&) = delete;
    AdCloser& operator=(const AdCloser&) = delete;

    void onFrameEnd() override;
    int closed() const { return mClosed; }

private:
    engine::Runtime& mRuntime;
    PlayReport& mReport;
    const void* mSeen = nullptr;  // the shown ad being watched
    double mSeenAt = 0.0;         // real time it came up
    int mClosed = 0;
};

}  // namespace game::autopilot
