#pragma once
// On a truck: clears the level when the truck reaches the final destination.
#include "platform/object/component.h"
#include "platform/object/handle.h"

namespace game {

class GameLogic;

class TransportTruck : public engine::Component {
public:
    // --- editor-set fields ---
    engine::Ref<GameLogic> gamemangager;

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
