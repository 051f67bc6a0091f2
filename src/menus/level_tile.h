#pragma once
// One tile of a level list. At its start it reads the stored progress ("clear") and shows where the
// level stands: while it is still locked its padlock shows and, when it has a button, the tile cannot
// be pressed; once the level has been cleared its stars show. A level never played shows no stars.
#include "platform/object/component.h"
#include "platform/object/handle.h"
#include "platform/object/scene_object.h"

namespace engine {
class Button;
class Image;
}

namespace game {

class LevelTile : public engine::Component {
public:
    // --- editor-set fields ---
    int level = 1;                           // the level the tile stands for, 1 upward
    engine::Ref<engine::Button> button;      // made pressable while the level is open; none: left as it is
    engine::Ref<engine::Image> lockIcon;     // shown while the level is locked; none: left as it is
    engine::Ref<engine::SceneObject> stars;  // shown once the level has been cleared

    void Start() override;
};

}  // namespace game
