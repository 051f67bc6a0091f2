#pragma once
// On the player's vehicle: turns entering and leaving the tutorial's named trigger volumes into
// tutorial steps, and locks the HUD buttons the tutorial unlocks one at a time.
//
// The buttons are locked only when a tutorial is going to run (the same test the tutorial makes at
// its own scene start), so a later play of the level never finds them locked, whichever
// of the two components starts first.
#include <vector>

#include "platform/object/component.h"
#include "platform/object/handle.h"

namespace engine {
class Button;
class Collider;
}

namespace game {

class Tutorial;

class TutorialColliderForPlayer : public engine::Component {
public:
    // --- editor-set fields ---
    engine::Ref<Tutorial> tutorialScript;
    std::vector<engine::Ref<engine::Button>> ButtonToInteractableFalse;  // locked at scene start

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    void lockIfDue();
    bool mLockedAfterStarts = false;
};

}  // namespace game
