#include "vehicle_camera.h"

#include <cmath>

#include <glm/trigonometric.hpp>

#include "platform/object/scene_object.h"
#include "platform/object/transform.h"
#include "platform/runtime/runtime.h"
#include "vehicle_controller.h"
#include "vehicle_system.h"

namespace engine {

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
    const glm::vec3 position =
        t->position() + yaw * glm::vec3(0.0f, 0.0f, -thirdPersonDistance * scale) + glm::vec3(0.0f, thirdPersonHeight * scale, 0.0f);
    transform().setPositionAndRotation(position, quatFromEuler({thirdPersonPitch, mHeading, 0.0f}));
}

}  // namespace engine
