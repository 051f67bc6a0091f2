/*
 * Plays a tutorial by turning its current step into a press on the button bound to that step. Each
 * update notes whether the step or page has changed, looks up the method to call, waits for the
 * vehicle or helicopter to be ready and for the two real-time delays to pass, then finds the
 * button and taps or holds it. The tutorial's own state is the only guide to progress, so a press
 * that did not advance it is simply tried again later.
 */
#include "autopilot/tutorial_coach.h"

#include "air/heli_controller.h"
#include "autopilot/level_view.h"
#include "autopilot/play_report.h"
#include "platform/object/scene_object.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene.h"
#include "platform/touch/touch_screen.h"
#include "platform/ui/button.h"
#include "tutorial/tutorial.h"

namespace game::autopilot {

namespace {

constexpr double kPressInterval = 0.4;   // real seconds between two presses
constexpr double kReadingTime = 1.2;     // real seconds a hint stays up before its button is pressed
constexpr float kStepKmh = 7.0f;         // a driving step is pressed above this speed (the tutorial needs 5)
constexpr float kAirborneMetres = 6.5f;  // a flight step is pressed above this height (the tutorial needs 6)

// Whether the binding calls `method` on a tutorial (the helicopter has methods of the same names).
bool calls(const engine::UiBinding& binding, const std::string& method) {
    // One binding can hold several entries. An entry whose method name matches but whose target is
    // not a Tutorial is passed over, and the search goes on with the next.
    for (const engine::BindingEntry& e : binding.entries) {
        if (e.method != method || !e.target) continue;
        if (dynamic_cast<Tutorial*>(engine::findBindingTarget(*e.target, e.type, e.method))) return true;
    }
    return false;
}

// Conditions checked by TutorialCoach::ready before a press: none, driving speed, the helicopter's
// take-off flag, or that flag together with height.
enum class Ready { Always, Moving, TakenOff, Airborne };

// The method text is compared letter by letter with the scene's bindings, so odd spellings must
// stay as they are. A name that matches nothing leaves the step without a press.
struct StepPress {
    const char* method;
    bool held;    // a driving or flight control: pressed and released
    Ready ready;  // when a player would press it
};

// What a player presses at each step; null where the step asks for driving, not a button.
const StepPress* pressFor(TutorialStep step) {
    static constexpr StepPress gotIt{"gotItMessageClick", false, Ready::Always};
    static constexpr StepPress accelerate{"RAceButtonClicked", true, Ready::Moving};
    static constexpr StepPress left{"LeftButtonClickedRace", true, Ready::Moving};
    static constexpr StepPress right{"RightButtonClickedRace", true, Ready::Moving};
    static constexpr StepPress brake{"BrakeButtonClicked", true, Ready::Moving};
    static constexpr StepPress camera{"CameraButtonClicked", false, Ready::Always};
    static constexpr StepPress attach{"PressAttachButtonClick", false, Ready::Always};
    static constexpr StepPress detach{"PressDEAttachButtonClick", false, Ready::Always};
    static constexpr StepPress up{"UpButtonClicked", true, Ready::TakenOff};
    static constexpr StepPress flyLeft{"LeftButtonClicked", true, Ready::Airborne};
    static constexpr StepPress flyRight{"RightButtonClicked", true, Ready::Airborne};
    static constexpr StepPress flyDown{"BottomButtonClicked", true, Ready::Airborne};
    static constexpr StepPress flyForward{"ForwardButtonClicked", true, Ready::Airborne};
    static constexpr StepPress flyBack{"BackButtonClicked", true, Ready::Airborne};
    static constexpr StepPress sprayOn{"TurnOnSprayButton", false, Ready::Always};
    static constexpr StepPress sprayOff{"TurnffnSprayButton", false, Ready::Always};
    switch (step) {
    case TutorialStep::Introduction: return &gotIt;
    case TutorialStep::Accelerate: return &accelerate;
    case TutorialStep::Left: return &left;
    case TutorialStep::Right: return &right;
    case TutorialStep::Brake: return &brake;
    case TutorialStep::Camera: return &camera;
    case TutorialStep::AttachHint: return &attach;
    case TutorialStep::DetachHint: return &detach;
    case TutorialStep::TakeOff: return &up;
    case TutorialStep::FlyLeft: return &flyLeft;
    case TutorialStep::FlyRight: return &flyRight;
    case TutorialStep::FlyDown: return &flyDown;
    case TutorialStep::FlyForward: return &flyForward;
    case TutorialStep::FlyBack: return &flyBack;
    case TutorialStep::SprayOnHint: return &sprayOn;
    case TutorialStep::SprayOffHint: return &sprayOff;
    default: return nullptr;
    }
}

}  // namespace

// Returns the first match in the order the scene is walked. The walk itself is not cut short, so
// `found` guards against later matches replacing the first. Buttons switched off, directly or
// through a parent, are skipped.
engine::Button* buttonBoundTo(engine::Runtime& runtime, const std::string& method) {
    engine::Button* found = nullptr;
    forEachObject(runtime.activeScene(), [&](engine::SceneObject& o) {
        engine::Button* b = o.getComponent<engine::Button>();
        if (found || !b || !o.activeInHierarchy()) return;
        if (calls(b->onClick, method) || calls(b->onDown, method) || calls(b->onUp, method)) found = b;
    });
    return found;
}

// `when` is a Ready value passed as an int, because that enum is local to this source file. The
// tutorial must already be known: update returns before calling this when there is none. At
// exactly 7 km/h a driving step still waits, whereas exactly 6.5 m counts as airborne. Without a
// helicopter the flight steps are never ready.
bool TutorialCoach::ready(int when, float speedKmh) const {
    const HeliController* heli = mTutorial->HelicoptertcontrollerScreipt.get();
    switch (static_cast<Ready>(when)) {
    case Ready::Always: return true;
    case Ready::Moving: return speedKmh > kStepKmh;
    case Ready::TakenOff: return heli && heli->_takeOff;
    case Ready::Airborne: return heli && heli->_takeOff && heli->transform().position().y >= kAirborneMetres;
    }
    return false;
}

void TutorialCoach::update(engine::Runtime& runtime, engine::TouchScreen& touch, float speedKmh, PlayReport& report) {
    // The search happens once, whether or not it succeeds, so the first call has to come when the
    // level's scene is already active.
    if (!mLooked) {
        mLooked = true;
        mTutorial = runtime.activeScene().findComponent<Tutorial>();
    }
    if (!mTutorial) return;
    const TutorialStep step = mTutorial->currentStep();
    // Unscaled time keeps running when the game's time scale is lowered, so the delays below still
    // pass while a hint slows or halts the game.
    const double now = runtime.time().unscaledClock();
    // A new page within the same step restarts the reading time too, but only a new step is
    // reported. The initial -1 values make the first update count as a change.
    if (static_cast<int>(step) != mLastStep || mTutorial->CounterOfInt != mLastPage) {
        if (static_cast<int>(step) != mLastStep && step != TutorialStep::None) {
            report.line(std::string("tutorial: ") + tutorialStepName(step));
        }
        mLastStep = static_cast<int>(step);
        mLastPage = mTutorial->CounterOfInt;
        mShownAt = now;
    }
    const StepPress* press = pressFor(step);
    // After the spray-off hint the message line asks for the spray again, over the field.
    static constexpr StepPress sprayAgain{"StartSprayFunction", false, Ready::Always};
    const HeliController* heli = mTutorial->HelicoptertcontrollerScreipt.get();
    // SprayField has no entry in pressFor, so `press` is null until the helicopter is over the
    // field with the spray not yet started.
    if (step == TutorialStep::SprayField && mTutorial->oncetutOut && heli && heli->fieldindication && !heli->IsStarted && !heli->onceTime) {
        press = &sprayAgain;
    }
    if (!press || !ready(static_cast<int>(press->ready), speedKmh)) return;
    // A hint that came up at 10.0 s is answered at 11.2 s at the earliest. Steps without a visible
    // hint skip this wait.
    if (mTutorial->hintShown() && now - mShownAt < kReadingTime) return;
    // A negative mLastPress means nothing has been pressed yet, so the first press has no interval
    // to wait for.
    if (mLastPress >= 0.0 && now - mLastPress < kPressInterval) return;
    // Only a press that went through starts the interval; a refused one can be retried at the next
    // update.
    if (pressStep(runtime, touch, press->method, press->held)) mLastPress = now;
}

// Returns true when the press was delivered. The results of tap and hold are negated or tested as
// refusals: a truthy one means the touch did not take.
bool TutorialCoach::pressStep(engine::Runtime& runtime, engine::TouchScreen& touch, const std::string& method, bool held) {
    engine::Button* button = buttonBoundTo(runtime, method);
    if (!button) return false;
    if (!held) return !touch.tap(*button);
    // A control someone already holds has had its press: the step ran then.
    if (button->isPressed()) return false;
    if (touch.hold(*button)) return false;
    // Lifting at once gives the button both its down and its up within this call, so the control
    // does not stay pressed and keep driving the vehicle.
    touch.lift(*button);
    return true;
}

}  // namespace game::autopilot
