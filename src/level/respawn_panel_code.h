#pragma once
// Scene data of the respawn panel: the level controller and the gauge image it shows. It has no
// behaviour of its own; the fuel component and GameLogic run the offer.
#include "platform/object/component.h"
#include "platform/object/handle.h"

namespace engine {
class Image;
}

namespace game {

class GameLogic;

class RespawnPanelCode : public engine::Component {
public:
    // --- editor-set fields ---
    engine::Ref<GameLogic> GameManager;
    engine::Ref<engine::Image> FillingTime;
};

}  // namespace game
