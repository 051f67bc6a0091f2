#pragma once
// A camera that follows a target from behind and above: every late update it turns smoothly to the
// target's heading, smoothly matches a height above it, stands `distance` behind it and looks at it.
// The target's pitch and roll are ignored. A HUD button steps through four fixed views.
//
// `yawOffset` turns the spot behind the target about it: seen a little from the side, a helicopter
// shows its tail boom, tail rotor and skids instead of a ball on a pole. `aimHeight` raises the point
// it looks at above the target: the line of sight flattens, so the horizon comes down the picture and
// the target sits below its middle.
//
// Whatever the view, the camera keeps the rules of every chase camera (chase_framing.h): the whole
// vehicle the target belongs to (its solid colliders, the rotor disc included) stays inside a band
// of the picture clear of the flight controls, the camera moving back along its line of sight where
// the view's spot would cut it; it comes in front of scenery between it and the target; and it stays
// above the ground under it.
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/object/component.h"
#include "platform/object/handle.h"
#include "platform/object/transform.h"

namespace engine {
class Camera;
class Collider;
}

namespace game {

class CameraSmoothFollow : public engine::Component {
public:
    engine::Ref<engine::Transform> target;
    float distance = 10.0f;        // horizontal distance behind the target
    float height = 5.0f;           // above the target
    float heightDamping = 2.0f;    // per second
    float rotationDamping = 3.0f;  // per second
    float yawOffset = 0.0f;        // degrees the spot behind the target is turned about it (positive: to its left)
    float aimHeight = 0.0f;        // metres above the target the camera looks at
    int CameraCounter = 0;         // the next view of the table

    void LateUpdate() override;
    void cameraChange();

private:
    float frameBackOff(engine::Transform& followed, const glm::vec3& eye, const glm::quat& rotation, float dt);
    glm::vec3 keepClear(const engine::Transform& followed, const glm::vec3& eye);

    bool mStarted = false;
    float mHeading = 0.0f;  // the damped heading of the target, degrees
    float mHeight = 0.0f;   // the damped height of the camera
    float mBackOff = 0.0f;
    float mReach = 1.0f;
    engine::Ref<engine::Transform> mSolidsOf;  // the target whose vehicle's colliders mSolids holds
    std::vector<engine::Ref<engine::Collider>> mSolids;
    engine::Ref<engine::Camera> mCamera;
    std::vector<glm::vec3> mBodyPoints;
};

}  // namespace game
