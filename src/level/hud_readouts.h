#pragma once
// The numbers of the in-level HUD: the field's progress as a percentage on its bar, the fuel left
// inside the gauge, the coin balance and the level's name. Each label follows its source every
// frame and is written only when its text changes; a label left empty in the scene is skipped.
#include <string>

#include "platform/object/component.h"
#include "platform/object/handle.h"

namespace engine {
class Image;
class Text;
}

namespace game {

class HudReadouts : public engine::Component {
public:
    // --- editor-set fields ---
    engine::Ref<engine::Image> progressFill;  // the bar's fill; its amount 0..1 is the progress
    engine::Ref<engine::Text> progressText;
    engine::Ref<engine::Image> fuelFill;  // the gauge's ring
    engine::Ref<engine::Text> fuelText;
    engine::Ref<engine::Text> coinsText;  // the stored coin balance
    engine::Ref<engine::Text> levelText;  // "Level " and the scene's name

    void Start() override;
    void Update() override;

    // "0 %" to "100 %": rounded down, so the bar reads 100 only when it is full.
    static std::string percent(float fraction);
};

}  // namespace game
