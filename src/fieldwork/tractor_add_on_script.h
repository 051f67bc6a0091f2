#pragma once
// On a tractor: links the vehicle to its implement's cultivator logic (for the HUD's attach and
// detach buttons) and clears the level when the tractor reaches the final destination.
#include "level/implement_hitch.h"
#include "platform/object/component.h"
#include "platform/object/handle.h"

namespace game {

class GameLogic;
class combinerScript;

class TractorAddOnScript : public engine::Component, public ImplementHitch {
public:
    // --- editor-set fields ---
    engine::Ref<combinerScript> combinerCode;  // the cultivator logic of this vehicle's implement

    // --- state ---
    engine::Ref<GameLogic> gamelogic;  // found at scene start

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

    // The cultivator logic checks where the vehicle is; without one these do nothing.
    void attachImplement() override;
    void detachImplement() override;
};

}  // namespace game
