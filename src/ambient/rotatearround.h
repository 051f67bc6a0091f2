#pragma once
// Circles a target: every frame the object turns to face `tractorpos` and steps sideways along its
// own right axis at 5 units per second of game time. The radius is the distance it starts at.
#include "platform/object/component.h"
#include "platform/object/handle.h"
#include "platform/object/scene_object.h"

namespace game {

class rotatearround : public engine::Component {
public:
    static constexpr float kSpeed = 5.0f;

    // --- editor-set fields ---
    engine::Ref<engine::SceneObject> tractorpos;  // what it circles

    void Update() override;
};

}  // namespace game
