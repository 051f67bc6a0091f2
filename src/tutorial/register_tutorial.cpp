/*
 * Enters the tutorial's component types in the registry, pairing each type, field and method name
 * with the C++ type or member it stands for. registerTutorialComponents is the way in: it calls
 * the file-local registerTutorial for the type with the longest list, then adds the four smaller
 * types itself. Each add starts the entry of one type, and the calls chained to it fill that entry
 * up to the semicolon. The code works on types and pointers to members alone, with no component
 * object at hand.
 */
#include "tutorial/register_tutorial.h"

#include "air/heli_controller.h"
#include "level/game_logic.h"
#include "platform/graphics/sprite.h"
#include "platform/registry/registry.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_codecs.h"
#include "tutorial/tutorial.h"
#include "tutorial/tutorial2.h"
#include "tutorial/tutorial_collider_for_player.h"
#include "tutorial/tutorial_overlay.h"
#include "tutorial/tutorial_trigger.h"

namespace game {

namespace {

// The unnamed namespace limits this helper to this source file, so the entry for Tutorial is made
// only because registerTutorialComponents calls it.
void registerTutorial(engine::Registry& registry) {
    // The string is the name used at run time and the pointer is the member it reaches; the
    // compiler does not compare the two. "LeftButtonClicked" paired with LeftButtonClickedRace
    // would not be noticed as a mismatch of names, so check both halves when copying a line.
    // Uneven spellings such as "TurnffnSprayButton" are part of the names: changing a string cuts
    // off whatever still uses the old one, while a member can be renamed as long as its pointer
    // here follows.
    registry.add<Tutorial>("Tutorial")
        .field("tutorialImg", &Tutorial::tutorialImg)
        .field("ObjectivePanel", &Tutorial::ObjectivePanel)
        .field("TutorialCultivatorAttachy", &Tutorial::TutorialCultivatorAttachy)
        .field("TutorialCultivatorDEAttachy", &Tutorial::TutorialCultivatorDEAttachy)
        .field("NormalImg", &Tutorial::NormalImg)
        .field("FlipImg", &Tutorial::FlipImg)
        .field("oncetutIn", &Tutorial::oncetutIn)
        .field("oncetutOut", &Tutorial::oncetutOut)
        .field("oncetutIn1", &Tutorial::oncetutIn1)
        .field("oncetutOut1", &Tutorial::oncetutOut1)
        .field("LengthOfInitialTutorial", &Tutorial::LengthOfInitialTutorial)
        .field("forflipindex", &Tutorial::forflipindex)
        .field("TurnOfObjectiveIndex", &Tutorial::TurnOfObjectiveIndex)
        .field("TutorialTextLatest", &Tutorial::TutorialTextLatest)
        .field("TutorialStrings", &Tutorial::TutorialStrings)
        .field("alltutPos", &Tutorial::alltutPos)
        .field("DroneControllerButton", &Tutorial::DroneControllerButton)
        .field("TutorialMsg", &Tutorial::TutorialMsg)
        .field("TutorialText", &Tutorial::TutorialText)
        .field("HelicoptertcontrollerScreipt", &Tutorial::HelicoptertcontrollerScreipt)
        .field("onetime", &Tutorial::onetime)
        .field("isAttached", &Tutorial::isAttached)
        .field("isDeAttached", &Tutorial::isDeAttached)
        .field("DeattachytutorialObj", &Tutorial::DeattachytutorialObj)
        .field("ArrowTutorial", &Tutorial::ArrowTutorial)
        .field("IsItTutorial", &Tutorial::IsItTutorial)
        .field("IsItTutorialforDrone", &Tutorial::IsItTutorialforDrone)
        .field("GameCode", &Tutorial::GameCode)
        .field("ArrowObj", &Tutorial::ArrowObj)
        .field("firstLEvel", &Tutorial::firstLEvel)
        .field("fourthLEvel", &Tutorial::fourthLEvel)
        .field("CounterOfInt", &Tutorial::CounterOfInt)
        .method("PauseDelay", &Tutorial::PauseDelay)
        .method("PauseDelayDrone", &Tutorial::PauseDelayDrone)
        .method("gotItMessageClick", &Tutorial::gotItMessageClick)
        .method("gotItMessageClick2", &Tutorial::gotItMessageClick2)
        .method("TurnOffObjective", &Tutorial::TurnOffObjective)
        .method("TouchButtonONOFF2", &Tutorial::TouchButtonONOFF2)
        .method("CheckITBanner", &Tutorial::CheckITBanner)
        .method("RAceButtonClicked", &Tutorial::RAceButtonClicked)
        .method("LeftButtonClickedRace", &Tutorial::LeftButtonClickedRace)
        .method("RightButtonClickedRace", &Tutorial::RightButtonClickedRace)
        .method("BrakeButtonClicked", &Tutorial::BrakeButtonClicked)
        .method("CameraButtonClicked", &Tutorial::CameraButtonClicked)
        .method("PressAttachButton", &Tutorial::PressAttachButton)
        .method("PressAttachButtonClick", &Tutorial::PressAttachButtonClick)
        .method("PressDettachButton", &Tutorial::PressDettachButton)
        .method("PressDEAttachButtonClick", &Tutorial::PressDEAttachButtonClick)
        .method("ButtonExit", &Tutorial::ButtonExit)
        .method("InFieldEnter", &Tutorial::InFieldEnter)
        .method("InFieldExit", &Tutorial::InFieldExit)
        .method("NowDeattachTrtactorMsg", &Tutorial::NowDeattachTrtactorMsg)
        .method("filedWorkDoneInTutorial", &Tutorial::filedWorkDoneInTutorial)
        .method("UpButtonClicked", &Tutorial::UpButtonClicked)
        .method("LeftButtonClicked", &Tutorial::LeftButtonClicked)
        .method("RightButtonClicked", &Tutorial::RightButtonClicked)
        .method("BottomButtonClicked", &Tutorial::BottomButtonClicked)
        .method("ForwardButtonClicked", &Tutorial::ForwardButtonClicked)
        .method("BackButtonClicked", &Tutorial::BackButtonClicked)
        .method("PlzGoToField", &Tutorial::PlzGoToField)
        .method("TurnOnSprayButton", &Tutorial::TurnOnSprayButton)
        .method("DelayTurnOffSpray", &Tutorial::DelayTurnOffSpray)
        .method("TurnffnSprayButton", &Tutorial::TurnffnSprayButton)
        .method("StartSprayFunction", &Tutorial::StartSprayFunction)
        .method("StopSprayFunction", &Tutorial::StopSprayFunction)
        .method("SprayStartButton", &Tutorial::SprayStartButton)
        .method("SprayStopButton", &Tutorial::SprayStopButton)
        .method("FieldSprayed", &Tutorial::FieldSprayed);
}

}  // namespace

// A field or method that must be reachable by name needs its own line in its type's chain, and a
// new type needs its own add. Removing a listed member from its class stops the build here,
// because the pointer no longer resolves.
void registerTutorialComponents(engine::Registry& registry) {
    registerTutorial(registry);
    // Only these two fields can be reached by name through this entry; it lists no methods.
    registry.add<TutorialColliderForPlayer>("TutorialColliderForPlayer")
        .field("tutorialScript", &TutorialColliderForPlayer::tutorialScript)
        .field("ButtonToInteractableFalse", &TutorialColliderForPlayer::ButtonToInteractableFalse);
    // Fields only: a method added to TutorialOverlay cannot be called by name through this entry
    // until it is chained here too.
    registry.add<TutorialOverlay>("TutorialOverlay")
        .field("hud", &TutorialOverlay::hud)
        .field("hintPanel", &TutorialOverlay::hintPanel)
        .field("shade", &TutorialOverlay::shade)
        .field("targets", &TutorialOverlay::targets)
        .field("tutorial", &TutorialOverlay::tutorial)
        .field("margin", &TutorialOverlay::margin);
    registry.add<Tutorial2>("Tutorial2");  // a marker: no fields, no behaviour
    // `entered` and `fired` are registered along with `player`, `onEnter` and `once`, so all five
    // can be addressed by name, and a change to any of their names has to be made in this chain as
    // well.
    registry.add<TutorialTrigger>("TutorialTrigger")
        .field("player", &TutorialTrigger::player)
        .field("onEnter", &TutorialTrigger::onEnter)
        .field("once", &TutorialTrigger::once)
        .field("entered", &TutorialTrigger::entered)
        .field("fired", &TutorialTrigger::fired);
}

}  // namespace game
