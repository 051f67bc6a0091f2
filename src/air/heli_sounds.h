#pragma once
// The helicopter's engine sound, on a direct child of the helicopter: every frame the audio source
// on this object plays at a volume of the engine ratio and a pitch of the ratio plus 0.1.
#include "platform/object/component.h"
#include "platform/object/handle.h"
#include "platform/object/scene_object.h"

namespace game {

class HeliSounds : public engine::Component {
public:
    float _heliEngineForceValue = 0.0f;  // the engine ratio of the last frame
    engine::Ref<engine::SceneObject> _heli;

    void Start() override;
    void Update() override;
};

}  // namespace game
