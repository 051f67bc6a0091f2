#pragma once
// The guided first play: the ground tutorial of level 1 and the air tutorial of level 4, in one
// component placed in the scenes that host one.
//
// It pauses the game (time scale 0) while a hint is on screen, switches the hint panel and markers on
// and off, writes the HUD message line and makes HUD buttons interactable or not, so that only the
// button of the current step can be used. A tutorial counts as run from its first pause: the stored
// key is raised there, so leaving the level during it never shows it again. Every hint carries a
// got-it button that closes it and resumes the game, so no hint can leave the player stuck.
//
// The lists come from the scene. A step that would read past the end of one stops there, changes
// nothing further and logs one line naming the list and the index.
//
// Ground course: waiting -> introduction -> accelerator, left, right, brake, camera -> to the
// cultivator -> attach hint -> field work -> to the detach place -> detach hint -> finished. The air
// course (tutorial_air.cpp): waiting -> introduction -> take-off -> left, right, down, forward ->
// back -> to the field -> spraying the field, with the spray-on and spray-off hints -> finished once
// the field is done. Each step's line and marker show only during it: reaching the field takes the
// beacon and its line away, and the finished field takes the message line away. The course only
// moves forward (a control pressed ahead of its step, or again after it, teaches nothing), and a
// hint that asks for a control makes it pressable.
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "fieldwork/tutorial_link.h"
#include "platform/assets/asset.h"
#include "platform/object/component.h"
#include "platform/object/handle.h"
#include "platform/object/scene_object.h"

namespace engine {
class Button;
class RectTransform;
class Text;
struct Sprite;
}

namespace game {

class GameLogic;
class HeliController;

// Where a tutorial stands, for the autopilot and tests: what the player is asked to do now.
enum class TutorialStep {
    None,          // no tutorial runs in this scene
    Waiting,       // the first pause is due
    Introduction,  // the paged introduction is on screen
    // Ground.
    Accelerate,
    Left,
    Right,
    Brake,
    Camera,
    ToCultivator,
    AttachHint,
    FieldWork,
    ToDetachPlace,
    DetachHint,
    Finished,
    // Air.
    TakeOff,
    FlyLeft,
    FlyRight,
    FlyDown,
    FlyForward,
    FlyBack,
    ToField,
    SprayOnHint,
    SprayOffHint,
    SprayField,  // over the field, spraying it (the air course's Finished follows)
};
const char* tutorialStepName(TutorialStep step);

class Tutorial : public TutorialLink {
public:
    // --- editor-set fields (some written by the steps) ---
    engine::Ref<engine::RectTransform> tutorialImg;  // the hint panel: image, text, got-it button
    engine::Ref<engine::SceneObject> ObjectivePanel;
    engine::Ref<engine::SceneObject> TutorialCultivatorAttachy;    // marker to the cultivator
    engine::Ref<engine::SceneObject> TutorialCultivatorDEAttachy;  // marker to the detach place
    engine::AssetRef<engine::Sprite> NormalImg;
    engine::AssetRef<engine::Sprite> FlipImg;  // the mirrored look, on the pages of forflipindex
    bool oncetutIn = false;                    // the spray-on hint has been shown
    bool oncetutOut = false;                   // the spray-off hint has been shown
    bool fieldSprayed = false;                 // the air tutorial's field is done
    bool oncetutIn1 = false;                   // the attach hint has been shown
    bool oncetutOut1 = false;                  // the detach hint has been shown
    int LengthOfInitialTutorial = 0;           // introduction pages, page 0 included
    std::vector<int> forflipindex;
    std::vector<int> TurnOfObjectiveIndex;                           // pages during which the objective panel is off
    engine::Ref<engine::Text> TutorialTextLatest;                    // the text inside the hint panel
    std::vector<std::string> TutorialStrings;                        // by page; 6 attach, 7 detach or spray-on, 8 spray-off
    std::vector<glm::vec3> alltutPos;                                // hint panel positions, indexed like TutorialStrings
    std::vector<engine::Ref<engine::Button>> DroneControllerButton;  // the buttons the steps drive
    std::vector<std::string> TutorialMsg;                            // message line texts, by step
    engine::Ref<engine::Text> TutorialText;                          // the HUD message line
    engine::Ref<HeliController> HelicoptertcontrollerScreipt;
    std::vector<bool> onetime;  // one-shot flags of the button steps
    bool isAttached = false;
    bool isDeAttached = false;
    engine::Ref<engine::SceneObject> DeattachytutorialObj;
    engine::Ref<engine::SceneObject> ArrowTutorial;  // switched on by the air tutorial's back step
    bool IsItTutorial = false;
    bool IsItTutorialforDrone = false;
    engine::Ref<GameLogic> GameCode;
    engine::Ref<engine::SceneObject> ArrowObj;  // switched on by the camera step
    bool firstLEvel = false;                    // this scene hosts the ground tutorial
    bool fourthLEvel = false;                   // this scene hosts the air tutorial
    int CounterOfInt = 0;                       // current introduction page; only grows

    void Start() override;

    // Both tutorials.
    void PauseDelay();
    void PauseDelayDrone();
    void gotItMessageClick();
    void gotItMessageClick2();
    void TurnOffObjective(int a);
    void TouchButtonONOFF2(int toOn);
    // What the machines read and ask of it (TutorialLink).
    bool inGroundTutorial() const override { return IsItTutorial; }
    bool inAirTutorial() const override { return IsItTutorialforDrone; }
    void showDetachMarker() override;
    void hideHint() override;
    void CheckITBanner() override;

    // Ground steps.
    void RAceButtonClicked();
    void LeftButtonClickedRace();
    void RightButtonClickedRace();
    void BrakeButtonClicked();
    void CameraButtonClicked();
    void PressAttachButton();
    void PressAttachButtonClick();
    void PressDettachButton();
    void PressDEAttachButtonClick();
    void ButtonExit();
    void InFieldEnter();
    void InFieldExit();
    void NowDeattachTrtactorMsg() override;
    void filedWorkDoneInTutorial() override;

    // Air steps (tutorial_air.cpp).
    void UpButtonClicked();
    void LeftButtonClicked();
    void RightButtonClicked();
    void BottomButtonClicked();
    void ForwardButtonClicked();
    void BackButtonClicked();
    void PlzGoToField();
    void TurnOnSprayButton();
    void DelayTurnOffSpray();
    void TurnffnSprayButton();
    void StartSprayFunction();
    void StopSprayFunction();
    void SprayStartButton();
    void SprayStopButton();
    void FieldSprayed() override;

    // A tutorial will run in this scene: the scene hosts it and its stored key says it never ran.
    // Also answers before this component's own scene start.
    bool tutorialDue() const;
    TutorialStep currentStep() const;
    bool hintShown() const;

private:
    // The entry of a scene-provided list, or null after one log line naming the list and the index.
    void logMissing(const char* list, int index, std::size_t size) const;
    template <class List>
    auto* entry(List& list, int index, const char* name);
    bool flagSet(int index, bool& outSet);
    bool setFlag(int index);
    bool setButton(int index, bool interactable);
    bool setButtons(int first, int last, bool interactable);
    bool showButtonObject(int index, bool shown);
    void setAllButtons(bool interactable);
    bool showMessage(int index);
    bool setHintText(int index);
    bool moveHint(int index);
    void showHint(bool shown);
    void setHintSprite(const engine::AssetRef<engine::Sprite>& sprite);
    void setTimeScale(float scale);
    bool fastEnough() const;
    bool airborne() const;
    bool takenOff() const;
    bool spraying() const;
    void firstPause(const char* key, bool& running);
    // One drive step, only while the course stands at `step`: flag `flag` tested and set, entry 0
    // on, 1 to `lastOff` off, `next` on, message.
    void driveStep(TutorialStep step, int flag, int lastOff, int next, int message, bool needsSpeed);
    void flightStep(int flag, bool ready, int lastOff, int next, int message);
    TutorialStep groundStep() const;
    TutorialStep airStep() const;
};

}  // namespace game
