#pragma once
// The vehicle package's follow camera: it sits behind and above its target and looks ahead, pitched
// down. Game code sets the third-person distance, height and pitch; the camera reads them on its
// next update (LateUpdate, after the vehicles moved).
//
// Distance 0, height 12 and pitch 90 look straight down on the target. Distance and height are for a
// vehicle of tractor size: a target vehicle's cameraScale stretches both, so a big harvester sits
// in the same part of the picture as a small tractor.
//
// The whole vehicle, with the implement it pulls, stays inside a band of the picture clear of the
// driving controls (its colliders on the vehicle's own object that are on: the chassis and
// the implement's working box). Where the view's spot would cut it, the camera stands farther back
// along its line of sight: at once when the rig grows (an implement attached), smoothly when it
// shrinks. The band is worked out for the narrowest picture the game is played on, so the camera
// stands in the same place on every screen.
//
// The camera never ends up inside a building: a sphere swept from just above the target toward the
// wanted spot stops at the first static solid collider (a wall, a tree trunk, a fence), and the
// camera comes in to that point along the same line, keeping its pitch. It comes in at once, so no
// frame shows the inside of a wall, and goes back out smoothly. The ground under the target, the
// target itself and anything else that moves (its implement, animals, bales) never pull it in. It
// never goes below the ground under it either: it stays at least a metre above it.
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/object/component.h"
#include "platform/object/handle.h"

namespace engine {

class Camera;
class Collider;
class Transform;

class VehicleCamera : public Component {
public:
    // Editor-set.
    Ref<Transform> target;               // empty: the active player vehicle
    float thirdPersonDistance = 11.0f;   // metres behind the target, along its heading
    float thirdPersonHeight = 4.5f;      // metres above the target
    float thirdPersonPitch = 13.0f;      // degrees the camera looks down
    float headingDamping = 0.0f;         // per second; 0 turns with the target at once
    float obstacleRadius = 0.5f;         // metres the camera keeps from walls; 0 lets it pass through
    float obstacleReturnDamping = 2.5f;  // per second: how quickly it moves back out once clear

    void LateUpdate() override;

    // How far along the line to the wanted spot the camera stands now (1: all the way, 0: at the target).
    float reach() const { return mReach; }
    // How far behind the view's own spot, along its line of sight, the camera stands to frame the rig.
    float frameBackOff() const { return mBackOff; }

private:
    Transform* currentTarget() const;
    float wantedBackOff(Transform& target, const glm::vec3& eye, const glm::quat& rotation);
    float mHeading = 0.0f;
    bool mHasHeading = false;
    float mReach = 1.0f;
    float mBackOff = 0.0f;
    Ref<Transform> mRigOf;  // the target whose colliders mRig holds
    std::vector<Ref<Collider>> mRig;
    Ref<Camera> mCamera;
    std::vector<glm::vec3> mRigPoints;
};

}  // namespace engine
