#pragma once
// Scrolls the main texture of a list of renderers along v with the game clock (water, a conveyor):
// offset = (0, t x scrollSpeed). The texture repeats, so the scroll looks endless; it stands still
// while the game is paused. The speed is fixed at 15.5 at scene start.
#include <vector>

#include "platform/object/component.h"
#include "platform/object/handle.h"
#include "platform/object/scene_object.h"

namespace engine {
class Renderer;
}

namespace game {

class scrollall : public engine::Component {
public:
    static constexpr float kScrollSpeed = 15.5f;

    // --- editor-set fields ---
    engine::Ref<engine::SceneObject> quadObject;  // kept for the scenes that set it; not used
    std::vector<engine::Ref<engine::Renderer>> quadRenderer;
    float scrollSpeed = kScrollSpeed;
    int lengthofrend = 0;  // the number of renderers, counted at scene start

    void Start() override;
    void Update() override;
};

}  // namespace game
