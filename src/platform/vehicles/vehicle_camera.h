#pragma once
// The vehicle package's follow camera: it sits behind and above its target and looks ahead, pitched
// down. Game code sets the third-person distance, height and pitch; the camera reads them on its
// next update (LateUpdate, after the vehicles moved).
//
// Distance 0, height 12 and pitch 90 look straight down on the target. Distance and height are for a
// vehicle of tractor size: a target vehicle's cameraScale stretches both, so a big harvester sits
// in the same part of the picture as a small tractor.
#include "platform/object/component.h"
#include "platform/object/handle.h"

namespace engine {

class Transform;

class VehicleCamera : public Component {
public:
    // Editor-set.
    Ref<Transform> target;              // empty: the active player vehicle
    float thirdPersonDistance = 10.0f;  // metres behind the target, along its heading
    float thirdPersonHeight = 5.0f;     // metres above the target
    float thirdPersonPitch = 21.0f;     // degrees the camera looks down
    float headingDamping = 0.0f;        // per second; 0 turns with the target at once

    void LateUpdate() override;

private:
    Transform* currentTarget() const;
    float mHeading = 0.0f;
    bool mHasHeading = false;
};

}  // namespace engine
