#pragma once
// On the player's vehicle: writes fixed objective texts into the level controller's HUD.
#include "platform/object/component.h"
#include "platform/object/handle.h"

namespace game {

class GameLogic;

class playerCOlliderCheck : public engine::Component {
public:
    // --- state ---
    engine::Ref<GameLogic> gamelogicscript;  // found at scene start

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

    // The field is worked: show the detach zone and ask for the detach.
    void FieldWorkDone();
};

}  // namespace game
