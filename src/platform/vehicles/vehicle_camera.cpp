#include "vehicle_camera.h"

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

#include "chase_framing.h"
#include "platform/graphics/camera.h"
#include "platform/object/scene_object.h"
#include "platform/object/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/collider_outline.h"
#include "platform/runtime/runtime.h"
#include "vehicle_controller.h"
#include "vehicle_system.h"

namespace engine {

namespace {

// The sweep starts this far above the target (times the vehicle's camera scale), clear of the ground
// the target stands on: a line rising from there to the camera never touches flat ground, while a
// hill steeper than the line still brings the camera in rather than under it.
constexpr float kPivotLift = 1.0f;
// The rig stays inside this band: between the steering buttons on the left and the brake and fuel on
// the right, clear of the top of the picture, and above its bottom sixth.
constexpr FrameBand kRigBand{0.45f, 0.8f, 0.7f};
constexpr float kNearestRig = 1.5f;            // metres in front of the camera the nearest corner of the rig stays
constexpr float kGroundClearance = 1.0f;       // metres the camera keeps above the ground under it
constexpr float kBackOffReturnDamping = 2.0f;  // per second: how quickly it comes back in once the rig is smaller

}  // namespace

Transform* VehicleCamera::currentTarget() const {
    if (Transform* t = target.get()) return t;
    VehicleSystem* system = services().vehicles;
    VehicleController* vehicle = system ? system->activeVehicle() : nullptr;
    return vehicle ? &vehicle->transform() : nullptr;
}

void VehicleCamera::LateUpdate() {
    Transform* t = currentTarget();
    if (!t) return;
    const float dt = runtime().time().deltaTime();
    const glm::vec3 forward = t->forward();
    // A target pointing straight up or down keeps the last heading.
    float heading = mHeading;
    if (std::abs(forward.x) + std::abs(forward.z) > 1e-4f) heading = glm::degrees(std::atan2(forward.x, forward.z));
    if (!mHasHeading || headingDamping <= 0.0f) {
        mHeading = heading;
        mHasHeading = true;
    } else {
        const float k = 1.0f - std::exp(-headingDamping * dt);
        const float delta = std::remainder(heading - mHeading, 360.0f);
        mHeading += delta * k;
    }
    const glm::quat yaw = quatFromEuler({0.0f, mHeading, 0.0f});
    const glm::quat rotation = quatFromEuler({thirdPersonPitch, mHeading, 0.0f});
    const auto* vehicle = t->object().getComponent<VehicleController>();
    const float scale = vehicle && vehicle->cameraScale > 0.0f ? vehicle->cameraScale : 1.0f;
    glm::vec3 wanted =
        t->position() + yaw * glm::vec3(0.0f, 0.0f, -thirdPersonDistance * scale) + glm::vec3(0.0f, thirdPersonHeight * scale, 0.0f);

    const float back = wantedBackOff(*t, wanted, rotation);
    if (back >= mBackOff) {
        mBackOff = back;
    } else {
        mBackOff += (back - mBackOff) * (1.0f - std::exp(-kBackOffReturnDamping * dt));
    }
    wanted -= rotation * glm::vec3(0.0f, 0.0f, mBackOff);

    const glm::vec3 pivot = t->position() + glm::vec3(0.0f, kPivotLift * scale, 0.0f);
    PhysicsWorld* world = services().physics;
    const float clear = world ? clearShare(*world, pivot, wanted, obstacleRadius, t) : 1.0f;
    if (clear <= mReach) {
        mReach = clear;
    } else {
        const float k = obstacleReturnDamping > 0.0f ? 1.0f - std::exp(-obstacleReturnDamping * dt) : 1.0f;
        mReach += (clear - mReach) * k;
    }
    glm::vec3 position = pivot + (wanted - pivot) * mReach;
    if (world) position = aboveGround(*world, position, pivot, kGroundClearance);
    transform().setPositionAndRotation(position, rotation);
}

float VehicleCamera::wantedBackOff(Transform& target, const glm::vec3& eye, const glm::quat& rotation) {
    // The vehicle's colliders are looked up once for each target; which are on, every frame.
    if (mRigOf.get() != &target) {
        mRigOf = &target;
        mRig.clear();
        for (Collider* box : target.object().getComponents<Collider>()) mRig.emplace_back(box);
        mCamera = gameObject().getComponent<Camera>();
    }
    mRigPoints.clear();
    for (const Ref<Collider>& part : mRig) {
        if (const Collider* box = part.get(); box && box->enabled()) appendOutline(*box, mRigPoints);
    }
    if (mRigPoints.empty()) return 0.0f;
    const Camera* camera = mCamera.get();
    const float fieldOfView = camera ? camera->fieldOfView : 60.0f;
    return backOffToFrame(mRigPoints, eye, rotation, fieldOfView, kNarrowestAspect, kRigBand, kNearestRig);
}

}  // namespace engine
