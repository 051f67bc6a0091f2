/*
 * Runs the ground course and the steps it shares with the air course, driven by button and trigger
 * callbacks. Start reads the stored keys, writes the first message and schedules the first pause;
 * that pause opens the hint panel at time scale 0, and got-it presses page through the
 * introduction before the course proper begins. No current step is stored: groundStep derives it
 * from the page counter, the one-shot flags, the attach state and whether certain objects are
 * active, so a handler moves the course by changing those. Scene lists are read through checked
 * helpers that return false on a bad index, and a handler stops there.
 */
#include "tutorial/tutorial.h"

#include <algorithm>
#include <string>

#include "fieldwork/combiner_script.h"
#include "fieldwork/tractor_add_on_script.h"
#include "level/look_at_guide.h"
#include "platform/core/log.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/services.h"
#include "platform/store/settings_store.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/vehicles/vehicle_controller.h"
#include "platform/vehicles/vehicle_system.h"
#include "state/stored_keys.h"

namespace game {

namespace {

constexpr float kFirstPauseDelay = 1.0f;
constexpr float kMinimumStepKmh = 5.0f;  // the first four drive steps need the vehicle moving faster

// Ground hint numbers in TutorialStrings and alltutPos, and the buttons the hints show.
constexpr int kAttachHint = 6;
// The air course uses index 7 of the same two lists for its spray-on hint, so what entry 7 holds
// depends on the scene.
constexpr int kDetachHint = 7;
// Entry 4 lies inside the range the drive steps lock, and the brake step is the one that opens it.
constexpr int kAttachButton = 4;
constexpr int kDetachButton = 5;
constexpr int kLastGroundButton = 5;

// Ground message line texts.
constexpr int kMsgStart = 0;
constexpr int kMsgAttached = 9;
constexpr int kMsgFieldDone = 10;
constexpr int kMsgDetached = 8;

bool contains(const std::vector<int>& list, int value) { return std::find(list.begin(), list.end(), value) != list.end(); }

}  // namespace

// Each enumerator has its own case and there is no default, so a compiler that warns about
// unhandled enumerators can point at a newly added step that has no name yet.
const char* tutorialStepName(TutorialStep step) {
    switch (step) {
    case TutorialStep::None: return "none";
    case TutorialStep::Waiting: return "waiting";
    case TutorialStep::Introduction: return "introduction";
    case TutorialStep::Accelerate: return "accelerate";
    case TutorialStep::Left: return "left";
    case TutorialStep::Right: return "right";
    case TutorialStep::Brake: return "brake";
    case TutorialStep::Camera: return "camera";
    case TutorialStep::ToCultivator: return "to the cultivator";
    case TutorialStep::AttachHint: return "attach hint";
    case TutorialStep::FieldWork: return "field work";
    case TutorialStep::ToDetachPlace: return "to the detach place";
    case TutorialStep::DetachHint: return "detach hint";
    case TutorialStep::Finished: return "finished";
    case TutorialStep::TakeOff: return "take-off";
    case TutorialStep::FlyLeft: return "fly left";
    case TutorialStep::FlyRight: return "fly right";
    case TutorialStep::FlyDown: return "fly down";
    case TutorialStep::FlyForward: return "fly forward";
    case TutorialStep::FlyBack: return "fly back";
    case TutorialStep::ToField: return "to the field";
    case TutorialStep::SprayOnHint: return "spray-on hint";
    case TutorialStep::SprayOffHint: return "spray-off hint";
    case TutorialStep::SprayField: return "spraying the field";
    }
    return "?";
}

// --- scene-provided lists ---

void Tutorial::logMissing(const char* list, int index, std::size_t size) const {
    runtime().log().error("Tutorial on '" + gameObject().path() + "': " + list + " has no entry " + std::to_string(index) + " (it has " +
                          std::to_string(size) + ")");
}

// The returned pointer points into the vector and holds only until that list is resized. The
// return type is deduced, so the template can be used only below its definition in this source;
// the air steps reach it through helpers such as setButton.
template <class List>
auto* Tutorial::entry(List& list, int index, const char* name) {
    using Item = typename List::value_type;
    if (index >= 0 && static_cast<std::size_t>(index) < list.size()) return &list[static_cast<std::size_t>(index)];
    logMissing(name, index, list.size());
    // The cast gives both return statements the same pointer type, which the deduced return type
    // requires.
    return static_cast<Item*>(nullptr);
}

// The result says whether the index exists, while the flag itself comes back in outSet, which
// stays untouched on failure. The flags need their own accessor because std::vector<bool> packs
// its elements and cannot hand out a bool pointer as entry does.
bool Tutorial::flagSet(int index, bool& outSet) {
    if (index < 0 || static_cast<std::size_t>(index) >= onetime.size()) {
        logMissing("onetime", index, onetime.size());
        return false;
    }
    outSet = onetime[static_cast<std::size_t>(index)];
    return true;
}

bool Tutorial::setFlag(int index) {
    bool unused = false;
    if (!flagSet(index, unused)) return false;
    onetime[static_cast<std::size_t>(index)] = true;
    return true;
}

// False means only that the index is outside the list. An empty handle at a valid index counts as
// success, so a step goes on without that button.
bool Tutorial::setButton(int index, bool interactable) {
    auto* button = entry(DroneControllerButton, index, "DroneControllerButton");
    if (!button) return false;
    if (*button) (*button)->interactable = interactable;
    return true;
}

// Stops at the first missing entry and leaves the earlier ones changed: with five buttons, a call
// for 0 to 5 sets 0 to 4, logs index 5 and returns false.
bool Tutorial::setButtons(int first, int last, bool interactable) {
    for (int i = first; i <= last; ++i) {
        if (!setButton(i, interactable)) return false;
    }
    return true;
}

bool Tutorial::showButtonObject(int index, bool shown) {
    auto* button = entry(DroneControllerButton, index, "DroneControllerButton");
    if (!button) return false;
    if (*button) (*button)->gameObject().setActive(shown);
    return true;
}

// Walks the list itself instead of using indexes, so a short or empty list is neither an error nor
// logged.
void Tutorial::setAllButtons(bool interactable) {
    for (const auto& button : DroneControllerButton) {
        if (button) button->interactable = interactable;
    }
}

bool Tutorial::showMessage(int index) {
    const std::string* text = entry(TutorialMsg, index, "TutorialMsg");
    if (!text) return false;
    if (TutorialText) TutorialText->text = *text;
    return true;
}

bool Tutorial::setHintText(int index) {
    const std::string* text = entry(TutorialStrings, index, "TutorialStrings");
    if (!text) return false;
    if (TutorialTextLatest) TutorialTextLatest->text = *text;
    return true;
}

bool Tutorial::moveHint(int index) {
    const glm::vec3* position = entry(alltutPos, index, "alltutPos");
    if (!position) return false;
    if (tutorialImg) tutorialImg->transform().setLocalPosition(*position);
    return true;
}

void Tutorial::showHint(bool shown) {
    if (tutorialImg) tutorialImg->gameObject().setActive(shown);
}

void Tutorial::setHintSprite(const engine::AssetRef<engine::Sprite>& sprite) {
    if (!tutorialImg) return;
    if (auto* image = tutorialImg->gameObject().getComponent<engine::Image>()) image->sprite = sprite;
}

void Tutorial::setTimeScale(float scale) { runtime().time().setTimeScale(scale); }

bool Tutorial::fastEnough() const {
    engine::VehicleSystem* vehicles = services().vehicles;
    const engine::VehicleController* active = vehicles ? vehicles->activeVehicle() : nullptr;
    // The comparison is strict, so exactly 5 km/h does not pass, and neither does having no active
    // vehicle.
    return active && active->speedKmh() > kMinimumStepKmh;
}

bool Tutorial::hintShown() const { return tutorialImg && tutorialImg->gameObject().activeInHierarchy(); }

// --- scene start and the first pause ---

bool Tutorial::tutorialDue() const {
    // Once started, the flags must answer: the first pause raises the stored key, so the key test
    // below would deny a tutorial that is still running.
    if (hasStarted()) return IsItTutorial || IsItTutorialforDrone;
    const auto& prefs = *services().prefs;
    return (firstLEvel && prefs.getInt(keys::kTutorial) < 1) || (fourthLEvel && prefs.getInt(keys::kTutorialAir) < 1);
}

void Tutorial::Start() {
    auto& prefs = *services().prefs;
    if (prefs.getInt(keys::kTutorial) >= 1) {
        IsItTutorial = false;
        setAllButtons(true);
    } else if (firstLEvel) {
        // With no entry 0 in the list, Start ends here: no pause is scheduled, the flag is not
        // raised and the air part is not examined.
        if (!showMessage(kMsgStart)) return;
        // groundStep asks isInvoking with this same string to report Waiting, so both must change
        // together.
        invoke("PauseDelay", kFirstPauseDelay);
        IsItTutorial = true;
    }
    const int airKey = prefs.getInt(keys::kTutorialAir);
    if (airKey >= 1) {
        IsItTutorialforDrone = false;
        setAllButtons(true);
    } else if (fourthLEvel) {
        if (!showMessage(kMsgStart)) return;
        invoke("PauseDelayDrone", kFirstPauseDelay);
        IsItTutorialforDrone = true;
        runtime().log().info("seconelseif" + std::to_string(airKey));
    }
    // With no tutorial to run, the message line has nothing to say.
    if (!IsItTutorial && !IsItTutorialforDrone && TutorialText) TutorialText->gameObject().setActive(false);
}

// The running parameter refers to IsItTutorial or IsItTutorialforDrone, so clearing it ends that
// course.
void Tutorial::firstPause(const char* key, bool& running) {
    setTimeScale(0.0f);
    showHint(true);
    auto& prefs = *services().prefs;
    const int value = prefs.getInt(key);
    // Tests the value from before the raise: a first run reads 0, keeps the course running and
    // stores 1, which Start and tutorialDue take as already run.
    if (value > 0) running = false;
    prefs.setInt(key, value + 1);
}

void Tutorial::PauseDelay() { firstPause(keys::kTutorial, IsItTutorial); }
void Tutorial::PauseDelayDrone() { firstPause(keys::kTutorialAir, IsItTutorialforDrone); }

// --- introduction pages and the hint panel ---

void Tutorial::gotItMessageClick() {
    // Counting first makes the number below the page being turned to. With a length of 3, the
    // first two presses show pages 1 and 2 and the third closes the panel. Presses after that keep
    // counting and take the closing branch again, which is how a later hint is closed and the game
    // resumed.
    ++CounterOfInt;
    if (CounterOfInt < LengthOfInitialTutorial) {
        setHintSprite(NormalImg);
        if (contains(forflipindex, CounterOfInt)) setHintSprite(FlipImg);
        setTimeScale(0.0f);
        if (!moveHint(CounterOfInt) || !setHintText(CounterOfInt)) return;
    } else {
        showHint(false);
        setActive(ObjectivePanel, true);
        setTimeScale(1.0f);
        setHintSprite(NormalImg);
    }
    // Comes after the branch that switches the objective panel on, so a listed count wins and
    // leaves the panel off, even on the closing press.
    if (contains(TurnOfObjectiveIndex, CounterOfInt)) setActive(ObjectivePanel, false);
}

void Tutorial::gotItMessageClick2() { gotItMessageClick(); }

// Acts only on the argument 1, closing the hint and resuming the game without advancing the page
// counter.
void Tutorial::TurnOffObjective(int a) {
    if (a != 1) return;
    setTimeScale(1.0f);
    showHint(false);
}

// Leaves just the button whose index equals the page counter pressable: at page 2, only entry 2.
void Tutorial::TouchButtonONOFF2(int /*toOn*/) {
    setAllButtons(false);
    setButton(CounterOfInt, true);
}

void Tutorial::CheckITBanner() {}

void Tutorial::showDetachMarker() { engine::setActive(DeattachytutorialObj, true); }

// Hides the panel but leaves the time scale alone, so a paused game stays paused.
void Tutorial::hideHint() {
    if (tutorialImg) tutorialImg->gameObject().setActive(false);
}

// --- ground drive steps ---

void Tutorial::driveStep(TutorialStep step, int flag, int lastOff, int next, int message, bool needsSpeed) {
    // Only the step the tutorial stands at: a control pressed ahead of its turn, or again after it,
    // never moves the course backwards or skips a lesson.
    if (!IsItTutorial || groundStep() != step) return;
    if (needsSpeed && !fastEnough()) return;
    if (flag >= 0) {
        bool done = false;
        if (!flagSet(flag, done) || done) return;
    }
    // The next button must come last because it lies inside the range just locked. Accelerate, for
    // example, turns entry 0 on, 1 to 4 off and then 1 on again.
    if (!setButton(0, true) || !setButtons(1, lastOff, false) || (next >= 0 && !setButton(next, true))) return;
    if (!showMessage(message)) return;
    // Set only after the buttons and the message succeeded, so a step stopped by a short list
    // stays open and can be tried again.
    if (flag >= 0) setFlag(flag);
}

// The flag numbers do not follow the lesson order: accelerate, left, right and brake use 0, 2, 3
// and 1, and groundStep tests them in that same sequence.
void Tutorial::RAceButtonClicked() { driveStep(TutorialStep::Accelerate, 0, 4, 1, 1, true); }
void Tutorial::LeftButtonClickedRace() { driveStep(TutorialStep::Left, 2, 4, 2, 2, true); }
void Tutorial::RightButtonClickedRace() { driveStep(TutorialStep::Right, 3, 4, 3, 3, true); }
void Tutorial::BrakeButtonClicked() { driveStep(TutorialStep::Brake, 1, 4, 4, 4, true); }

void Tutorial::CameraButtonClicked() {
    // The camera button is never locked: pressed before the driving lessons are done, or once the
    // player is on the way, it only changes the view.
    if (!IsItTutorial || groundStep() != TutorialStep::Camera) return;
    if (!setButtons(0, 4, true) || !showMessage(5)) return;
    // This step has no one-shot flag. Switching the arrow on is itself what makes groundStep move
    // from Camera to ToCultivator.
    setActive(ArrowObj, true);
    // The guide arrow of the cultivator logic on the vehicle the player drives.
    engine::VehicleSystem* vehicles = services().vehicles;
    engine::VehicleController* active = vehicles ? vehicles->activeVehicle() : nullptr;
    auto* addOn = active ? active->gameObject().getComponent<TractorAddOnScript>() : nullptr;
    combinerScript* machine = addOn ? addOn->combinerCode.get() : nullptr;
    if (machine && machine->ArrowguideScript) machine->ArrowguideScript->gameObject().setActive(true);
}

// --- attach and detach ---

void Tutorial::PressAttachButton() {
    // The first call opens the hint and pauses; a later call before attaching resumes the game and
    // hides it.
    if (isAttached || !IsItTutorial) return;
    if (!oncetutIn1) {
        showHint(true);
        if (!setHintText(kAttachHint)) return;
        setTimeScale(0.0f);
        // From here groundStep looks past the drive flags, so reaching the cultivator early ends
        // any lessons still open.
        oncetutIn1 = true;
        setActive(TutorialCultivatorAttachy, false);
        if (!moveHint(kAttachHint)) return;
        // The hint asks for Attach: reached before the driving lessons were done, it is still locked.
        setButton(kAttachButton, true);
    } else {
        setTimeScale(1.0f);
        showHint(false);
    }
    if (showButtonObject(kAttachButton, true)) showButtonObject(kDetachButton, false);
}

void Tutorial::PressAttachButtonClick() {
    if (!IsItTutorial) return;
    auto& prefs = *services().prefs;
    // The first pause already stored 1, so this normally makes it 2; the readers here only
    // distinguish below 1 from 1 and above.
    prefs.setInt(keys::kTutorial, prefs.getInt(keys::kTutorial) + 1);
    isAttached = true;
    if (!setButtons(0, kLastGroundButton, true)) return;
    showMessage(kMsgAttached);
}

void Tutorial::PressDettachButton() {
    if (!IsItTutorial) return;
    if (!oncetutOut1) {
        setActive(TutorialCultivatorAttachy, false);
        showHint(true);
        if (!setHintText(kDetachHint)) return;
        setTimeScale(0.0f);
        // groundStep tests this before isAttached, so the course now stands at the detach hint, or
        // at the detach place once the panel is hidden.
        oncetutOut1 = true;
        if (!moveHint(kDetachHint)) return;
        setActive(TutorialCultivatorDEAttachy, false);
        setButton(kDetachButton, true);  // the control the hint asks for
    } else {
        showHint(false);
    }
    if (showButtonObject(kDetachButton, true)) showButtonObject(kAttachButton, false);
}

void Tutorial::PressDEAttachButtonClick() {
    if (!IsItTutorial) return;
    // Makes groundStep report Finished. IsItTutorial stays set, so currentStep gives Finished and
    // not None.
    isDeAttached = true;
    if (!setButtons(0, kLastGroundButton, true)) return;
    showMessage(kMsgDetached);
}

void Tutorial::ButtonExit() {
    if (IsItTutorial) setButtons(0, kLastGroundButton, true);
}

void Tutorial::InFieldEnter() {}
void Tutorial::InFieldExit() {}

void Tutorial::NowDeattachTrtactorMsg() { showMessage(kMsgFieldDone); }

// The marker doubles as state: groundStep reads its active flag to tell ToDetachPlace from
// FieldWork.
void Tutorial::filedWorkDoneInTutorial() { setActive(TutorialCultivatorDEAttachy, true); }

// --- where the tutorial stands ---

TutorialStep Tutorial::currentStep() const {
    if (IsItTutorial) return groundStep();
    if (IsItTutorialforDrone) return airStep();
    return TutorialStep::None;
}

TutorialStep Tutorial::groundStep() const {
    // Must precede the page test, since the counter is still 0 during the wait and would read as
    // Introduction.
    if (isInvoking("PauseDelay")) return TutorialStep::Waiting;
    if (CounterOfInt < LengthOfInitialTutorial) return TutorialStep::Introduction;
    // A flag beyond the end of the list counts as not done and is not logged, so asking for the
    // step has no side effects.
    const auto done = [this](std::size_t i) { return i < onetime.size() && onetime[i]; };
    // From here the latest stage is tested first, because earlier flags stay set as the course
    // advances.
    if (isDeAttached) return TutorialStep::Finished;
    if (oncetutOut1) return hintShown() ? TutorialStep::DetachHint : TutorialStep::ToDetachPlace;
    if (isAttached) {
        const bool fieldDone = TutorialCultivatorDEAttachy && TutorialCultivatorDEAttachy->activeSelf();
        return fieldDone ? TutorialStep::ToDetachPlace : TutorialStep::FieldWork;
    }
    if (oncetutIn1) return hintShown() ? TutorialStep::AttachHint : TutorialStep::ToCultivator;
    if (!done(0)) return TutorialStep::Accelerate;
    if (!done(2)) return TutorialStep::Left;
    if (!done(3)) return TutorialStep::Right;
    if (!done(1)) return TutorialStep::Brake;
    // A scene without an arrow object never reports Camera and goes straight on to ToCultivator.
    if (ArrowObj && !ArrowObj->activeSelf()) return TutorialStep::Camera;
    return TutorialStep::ToCultivator;
}

}  // namespace game
