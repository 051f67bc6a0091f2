#pragma once
// Keeps an object at the tractor's world position every frame (its rotation is left alone), for
// markers and effects that travel with the vehicle without being its children.
#include "platform/object/component.h"
#include "platform/object/handle.h"
#include "platform/object/scene_object.h"

namespace game {

class WithtractorTransfom : public engine::Component {
public:
    // --- editor-set fields ---
    engine::Ref<engine::SceneObject> Tractor;

    void Update() override;
};

}  // namespace game
