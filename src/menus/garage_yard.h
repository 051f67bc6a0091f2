#pragma once
// The garage yard reached from the older level list: a place to look around, with a way back to
// the main menu.
#include "platform/object/component.h"
#include "platform/object/handle.h"

namespace engine {
class AudioSource;
}

namespace game {

class GarageYard : public engine::Component {
public:
    // --- editor-set fields ---
    engine::Ref<engine::AudioSource> click;

    void BackToMenu();
};

}  // namespace game
