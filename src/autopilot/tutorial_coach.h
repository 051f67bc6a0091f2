#pragma once
// The autopilot's part in a tutorial: it reads the step the tutorial stands at and presses what the
// hint or the message line asks for, through the button bound to that step, as a new player would:
// got-it on each introduction page, each driving button once the vehicle moves fast enough, the
// camera button, the attach or detach button the hint points at; in the air, each flight button
// once the helicopter is up, and the spray button the hint points at. A hint stays up a moment to be
// read and presses come a moment apart (in real time), so a watched play can be followed.
#include <string>

#include "platform/object/handle.h"

namespace engine {
class Button;
class TouchScreen;
class Runtime;
}

namespace game {
class Tutorial;
}

namespace game::autopilot {

class PlayReport;

class TutorialCoach {
public:
    // Finds the scene's tutorial, if any, at the first call.
    void update(engine::Runtime& runtime, engine::TouchScreen& touch, float speedKmh, PlayReport& report);

private:
    bool ready(int when, float speedKmh) const;
    bool pressStep(engine::Runtime& runtime, engine::TouchScreen& touch, const std::string& method, bool held);

    engine::Ref<Tutorial> mTutorial;
    bool mLooked = false;
    int mLastStep = -1;
    int mLastPage = -1;
    double mShownAt = 0.0;  // real time the current step or page came up
    double mLastPress = -1.0;
};

// The button on in the active scene whose click, press or release calls `method`; null if none.
engine::Button* buttonBoundTo(engine::Runtime& runtime, const std::string& method);

}  // namespace game::autopilot
