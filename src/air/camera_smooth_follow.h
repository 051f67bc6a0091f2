#pragma once
// A camera that follows a target from behind and above: every late update it turns smoothly to the
// target's heading, smoothly matches a height above it, stands `distance` behind it and looks at it.
// The target's pitch and roll are ignored. A HUD button steps through four fixed views.
#include "platform/object/component.h"
#include "platform/object/handle.h"
#include "platform/object/transform.h"

namespace game {

class CameraSmoothFollow : public engine::Component {
public:
    engine::Ref<engine::Transform> target;
    float distance = 10.0f;        // horizontal distance behind the target
    float height = 5.0f;           // above the target
    float heightDamping = 2.0f;    // per second
    float rotationDamping = 3.0f;  // per second
    int CameraCounter = 0;         // the next view of the table

    void LateUpdate() override;
    void cameraChange();
};

}  // namespace game
