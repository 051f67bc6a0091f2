#include "vehicle_camera.h"

#include <cmath>

#include <glm/trigonometric.hpp>

#include "platform/object/scene_object.h"
#include "platform/object/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/sphere_cast.h"
#include "platform/runtime/runtime.h"
#include "vehicle_controller.h"
#include "vehicle_system.h"

namespace engine {

namespace {

// The sweep starts this far above the target (times the vehicle's camera scale), clear of the ground
// the target stands on: a line rising from there to the camera never touches flat ground, while a
// hill steeper than the line still brings the camera in rather than under it.
constexpr float kPivotLift = 1.0f;
// Hits this close to the start are the sweep starting inside something; they are no guide.
constexpr float kStartInside = 1e-3f;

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
    const glm::vec3 forward = t->forward();
    // A target pointing straight up or down keeps the last heading.
    float heading = mHeading;
    if (std::abs(forward.x) + std::abs(forward.z) > 1e-4f) heading = glm::degrees(std::atan2(forward.x, forward.z));
    if (!mHasHeading || headingDamping <= 0.0f) {
        mHeading = heading;
        mHasHeading = true;
    } else {
        const float k = 1.0f - std::exp(-headingDamping * runtime().time().deltaTime());
        const float delta = std::remainder(heading - mHeading, 360.0f);
        mHeading += delta * k;
    }
    const glm::quat yaw = quatFromEuler({0.0f, mHeading, 0.0f});
    const auto* vehicle = t->object().getComponent<VehicleController>();
    const float scale = vehicle && vehicle->cameraScale > 0.0f ? vehicle->cameraScale : 1.0f;
    const glm::vec3 wanted =
        t->position() + yaw * glm::vec3(0.0f, 0.0f, -thirdPersonDistance * scale) + glm::vec3(0.0f, thirdPersonHeight * scale, 0.0f);
    const glm::vec3 pivot = t->position() + glm::vec3(0.0f, kPivotLift * scale, 0.0f);
    const float clear = clearReach(*t, pivot, wanted);
    if (clear <= mReach) {
        mReach = clear;
    } else {
        const float k = obstacleReturnDamping > 0.0f ? 1.0f - std::exp(-obstacleReturnDamping * runtime().time().deltaTime()) : 1.0f;
        mReach += (clear - mReach) * k;
    }
    const glm::vec3 position = pivot + (wanted - pivot) * mReach;
    transform().setPositionAndRotation(position, quatFromEuler({thirdPersonPitch, mHeading, 0.0f}));
}

float VehicleCamera::clearReach(const Transform& target, const glm::vec3& from, const glm::vec3& to) const {
    PhysicsWorld* world = services().physics;
    if (!world || obstacleRadius <= 0.0f) return 1.0f;
    const auto hit = sphereCast(*world, from, to, obstacleRadius, [&](const SphereCastHit& h) {
        if (h.body || !h.collider) return false;  // the target, its implement, animals: all move
        if (h.fraction < kStartInside) return false;
        return !h.collider->transform().isChildOf(target);
    });
    return hit ? hit->fraction : 1.0f;
}

}  // namespace engine
