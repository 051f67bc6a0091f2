#include "tutorial/tutorial_collider_for_player.h"

#include "platform/object/scene_object.h"
#include "platform/physics/collider.h"
#include "platform/ui/button.h"
#include "tutorial/tutorial.h"

namespace game {

namespace {
// The volumes are told apart by their object's name only.
constexpr char kAttachVolume[] = "cultivatorrtutorial";
constexpr char kDetachVolume[] = "deattachyytutorial";
constexpr char kFieldMarker[] = "fieldindication";
}

void TutorialColliderForPlayer::Start() { lockIfDue(); }

// Once more after every scene start of the frame: the tutorial's own start unlocks its whole list
// when the other tutorial was run before, and the two starts come in no fixed order.
void TutorialColliderForPlayer::Update() {
    if (mLockedAfterStarts) return;
    mLockedAfterStarts = true;
    lockIfDue();
}

void TutorialColliderForPlayer::lockIfDue() {
    if (!tutorialScript || !tutorialScript->tutorialDue()) return;
    for (const auto& button : ButtonToInteractableFalse) {
        if (button) button->interactable = false;
    }
}

void TutorialColliderForPlayer::OnTriggerEnter(engine::Collider& other) {
    if (!tutorialScript) return;
    const std::string& name = other.gameObject().name();
    if (name == kAttachVolume) tutorialScript->PressAttachButton();
    if (name == kDetachVolume) tutorialScript->PressDettachButton();
    if (name == kFieldMarker) tutorialScript->InFieldEnter();
}

void TutorialColliderForPlayer::OnTriggerExit(engine::Collider& other) {
    if (!tutorialScript) return;
    const std::string& name = other.gameObject().name();
    if (name == kAttachVolume || name == kDetachVolume) tutorialScript->ButtonExit();
    if (name == kFieldMarker) tutorialScript->InFieldExit();
}

}  // namespace game
