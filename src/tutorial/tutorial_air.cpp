// The air tutorial's steps: the flight buttons one at a time, the way to the field and the spray
// hints. They read the helicopter's take-off, spray and field-marker state; the flight steps need it
// airborne: taken off and at least 6 m up.
#include "tutorial/tutorial.h"

#include "air/heli_controller.h"
#include "platform/core/log.h"
#include "platform/object/scene_object.h"
#include "platform/object/transform.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/text.h"

namespace game {

namespace {

constexpr float kAirborneHeight = 6.0f;
constexpr float kSprayOffHintDelay = 1.0f;

constexpr int kSprayOnHint = 7;
constexpr int kSprayOffHint = 8;
constexpr int kStartButton = 6;
constexpr int kStopButton = 7;
constexpr int kLastFlightButton = 5;

constexpr int kMsgTooEarly = 6;
constexpr int kMsgSpray = 7;
constexpr int kMsgSprayStopped = 8;
constexpr int kMsgToField = 9;

}  // namespace

bool Tutorial::takenOff() const { return HelicoptertcontrollerScreipt && HelicoptertcontrollerScreipt->_takeOff; }

bool Tutorial::airborne() const { return takenOff() && HelicoptertcontrollerScreipt->transform().position().y >= kAirborneHeight; }

bool Tutorial::spraying() const { return HelicoptertcontrollerScreipt && HelicoptertcontrollerScreipt->IsStarted; }

// One flight step: its flag tested, the requirement checked (message 6 when not met), entries 1 to
// `lastOff` off and `next` on, the message, then the flag set.
void Tutorial::flightStep(int flag, bool ready, int lastOff, int next, int message) {
    if (!IsItTutorialforDrone) return;
    bool done = false;
    if (!flagSet(flag, done) || done) return;
    if (!ready) {
        showMessage(kMsgTooEarly);
        return;
    }
    if (!setButtons(1, lastOff, false) || !setButton(next, true) || !showMessage(message)) return;
    setFlag(flag);
}

void Tutorial::UpButtonClicked() { flightStep(0, takenOff(), 4, 1, 1); }
void Tutorial::LeftButtonClicked() { flightStep(1, airborne(), kLastFlightButton, 2, 2); }
void Tutorial::RightButtonClicked() { flightStep(2, airborne(), kLastFlightButton, 3, 3); }
void Tutorial::BottomButtonClicked() { flightStep(3, airborne(), kLastFlightButton, 4, 4); }
void Tutorial::ForwardButtonClicked() { flightStep(4, airborne(), kLastFlightButton, 5, 5); }

void Tutorial::BackButtonClicked() {
    if (!IsItTutorialforDrone) return;
    // Over the field the way there is found: back is a flight control again, with no line of its own.
    if (oncetutIn) {
        setButtons(1, kLastFlightButton, true);
        return;
    }
    if (!airborne()) {
        showMessage(kMsgTooEarly);
        return;
    }
    if (!setButtons(1, kLastFlightButton, true)) return;
    if (ArrowTutorial) ArrowTutorial->setActive(true);
    PlzGoToField();
}

void Tutorial::PlzGoToField() { showMessage(kMsgToField); }

void Tutorial::TurnOnSprayButton() {
    if (!IsItTutorialforDrone) return;
    if (!oncetutIn) {
        // The field is reached: the way there, its beacon and its line, is done with.
        showHint(true);
        if (!setHintText(kSprayOnHint)) return;
        setTimeScale(0.0f);
        oncetutIn = true;
        setActive(ArrowTutorial, false);
        showMessage(kMsgSpray);
        if (!moveHint(kSprayOnHint)) return;
        setButton(kStartButton, true);  // the control the hint asks for
    } else {
        setTimeScale(1.0f);
        showHint(false);
    }
    if (showButtonObject(kStartButton, true)) showButtonObject(kStopButton, false);
}

void Tutorial::DelayTurnOffSpray() {
    if (spraying()) invoke("TurnffnSprayButton", kSprayOffHintDelay);
}

void Tutorial::TurnffnSprayButton() {
    if (!IsItTutorialforDrone || !spraying()) return;
    if (!oncetutOut) {
        runtime().log().info("onceOutIf");
        showHint(true);
        if (!setHintText(kSprayOffHint)) return;
        setTimeScale(0.0f);
        oncetutOut = true;
        setButton(kStopButton, true);  // the control the hint asks for
    } else {
        runtime().log().info("onceOutElse");
        setTimeScale(1.0f);
        showHint(false);
    }
    if (showButtonObject(kStartButton, false)) showButtonObject(kStopButton, true);
}

void Tutorial::SprayStartButton() {
    if (!IsItTutorialforDrone) return;
    const bool inField = HelicoptertcontrollerScreipt && HelicoptertcontrollerScreipt->fieldindication;
    showMessage(airborne() && inField ? kMsgSpray : kMsgTooEarly);
}

void Tutorial::SprayStopButton() {
    if (!IsItTutorialforDrone) return;
    if (!airborne()) {
        showMessage(kMsgTooEarly);
        return;
    }
    if (setButton(kStopButton, true)) showMessage(kMsgSpray);
}

void Tutorial::StartSprayFunction() {
    if (!IsItTutorialforDrone) return;
    if (setButton(kStopButton, true)) showMessage(kMsgSpray);
}

void Tutorial::StopSprayFunction() {
    if (IsItTutorialforDrone) showMessage(kMsgSprayStopped);
}

// The field is done: the tutorial has nothing more to ask, so its message line goes.
void Tutorial::FieldSprayed() {
    if (!IsItTutorialforDrone) return;
    fieldSprayed = true;
    if (TutorialText) TutorialText->gameObject().setActive(false);
}

TutorialStep Tutorial::airStep() const {
    if (isInvoking("PauseDelayDrone")) return TutorialStep::Waiting;
    if (CounterOfInt < LengthOfInitialTutorial) return TutorialStep::Introduction;
    // A spray hint may come up before the flight steps are done.
    if (hintShown()) return oncetutOut ? TutorialStep::SprayOffHint : TutorialStep::SprayOnHint;
    const auto done = [this](std::size_t i) { return i < onetime.size() && onetime[i]; };
    if (!done(0)) return TutorialStep::TakeOff;
    if (!done(1)) return TutorialStep::FlyLeft;
    if (!done(2)) return TutorialStep::FlyRight;
    if (!done(3)) return TutorialStep::FlyDown;
    if (!done(4)) return TutorialStep::FlyForward;
    if (fieldSprayed) return TutorialStep::Finished;
    if (oncetutIn) return TutorialStep::SprayField;
    if (ArrowTutorial && !ArrowTutorial->activeSelf()) return TutorialStep::FlyBack;
    return TutorialStep::ToField;
}

}  // namespace game
