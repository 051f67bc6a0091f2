#include "autopilot/tutorial_coach.h"

#include "autopilot/level_view.h"
#include "autopilot/play_report.h"
#include "platform/runtime.h"
#include "platform/scene.h"
#include "platform/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "tutorial/tutorial.h"

namespace game::autopilot {

namespace {

constexpr double kPressInterval = 0.4;  // real seconds between two presses
constexpr double kReadingTime = 1.2;    // real seconds a hint stays up before its button is pressed
constexpr float kStepKmh = 7.0f;        // a driving step is pressed above this speed (the tutorial needs 5)

bool calls(const engine::UiBinding& binding, const std::string& method) {
    for (const engine::BindingEntry& e : binding.entries) {
        if (e.method == method) return true;
    }
    return false;
}

struct StepPress {
    const char* method;
    bool held;        // a driving control: pressed and released
    bool needsSpeed;  // only while the vehicle moves
};

// What a player presses at each step; null where the step asks for driving, not a button.
const StepPress* pressFor(TutorialStep step) {
    static constexpr StepPress gotIt{"gotItMessageClick", false, false};
    static constexpr StepPress accelerate{"RAceButtonClicked", true, true};
    static constexpr StepPress left{"LeftButtonClickedRace", true, true};
    static constexpr StepPress right{"RightButtonClickedRace", true, true};
    static constexpr StepPress brake{"BrakeButtonClicked", true, true};
    static constexpr StepPress camera{"CameraButtonClicked", false, false};
    static constexpr StepPress attach{"PressAttachButtonClick", false, false};
    static constexpr StepPress detach{"PressDEAttachButtonClick", false, false};
    switch (step) {
    case TutorialStep::Introduction: return &gotIt;
    case TutorialStep::Accelerate: return &accelerate;
    case TutorialStep::Left: return &left;
    case TutorialStep::Right: return &right;
    case TutorialStep::Brake: return &brake;
    case TutorialStep::Camera: return &camera;
    case TutorialStep::AttachHint: return &attach;
    case TutorialStep::DetachHint: return &detach;
    default: return nullptr;
    }
}

} // namespace

engine::Button* buttonBoundTo(engine::Runtime& runtime, const std::string& method) {
    engine::Button* found = nullptr;
    forEachObject(runtime.activeScene(), [&](engine::SceneObject& o) {
        engine::Button* b = o.getComponent<engine::Button>();
        if (found || !b || !o.activeInHierarchy()) return;
        if (calls(b->onClick, method) || calls(b->onDown, method) || calls(b->onUp, method)) found = b;
    });
    return found;
}

void TutorialCoach::update(engine::Runtime& runtime, engine::EventSystem& ui, float speedKmh, PlayReport& report) {
    if (!mLooked) {
        mLooked = true;
        mTutorial = runtime.activeScene().findComponent<Tutorial>();
    }
    if (!mTutorial) return;
    const TutorialStep step = mTutorial->currentStep();
    const double now = runtime.time().unscaledClock();
    if (static_cast<int>(step) != mLastStep || mTutorial->CounterOfInt != mLastPage) {
        if (static_cast<int>(step) != mLastStep && step != TutorialStep::None) {
            report.line(std::string("tutorial: ") + tutorialStepName(step));
        }
        mLastStep = static_cast<int>(step);
        mLastPage = mTutorial->CounterOfInt;
        mShownAt = now;
    }
    const StepPress* press = pressFor(step);
    if (!press || (press->needsSpeed && speedKmh <= kStepKmh)) return;
    if (mTutorial->hintShown() && now - mShownAt < kReadingTime) return;
    if (mLastPress >= 0.0 && now - mLastPress < kPressInterval) return;
    if (pressStep(runtime, ui, press->method, press->held)) mLastPress = now;
}

bool TutorialCoach::pressStep(engine::Runtime& runtime, engine::EventSystem& ui, const std::string& method, bool held) {
    engine::Button* button = buttonBoundTo(runtime, method);
    if (!button || !button->canReceiveInput()) return false;
    if (!held) return ui.click(*button);
    const bool pressed = ui.press(*button);
    return ui.release(*button) || pressed;
}

} // namespace game::autopilot
