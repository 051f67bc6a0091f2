/*
 * Update turns the held-button flags into three axis values, rotates them into world space and
 * corrects the body's velocity by the clamped difference. The axis values are refreshed even
 * without a Rigidbody.
 */
#include "air/drone_controller_by_me.h"

#include <algorithm>

#include <glm/vec3.hpp>

#include "platform/core/log.h"
#include "platform/object/scene_object.h"
#include "platform/physics/rigidbody.h"
#include "platform/runtime/runtime.h"

namespace game {

namespace {
// Opposite buttons cancel: (true, true) gives 1 - 1 = 0.
int axis(bool positive, bool negative) { return (positive ? 1 : 0) - (negative ? 1 : 0); }
}

void dronecontrollerbyme::Start() {
    if (!gameObject().getComponent<engine::Rigidbody>()) {
        runtime().log().error("dronecontrollerbyme on '" + gameObject().name() + "': no Rigidbody; the drone cannot move");
    }
}

void dronecontrollerbyme::Update() {
    engine::Rigidbody* body = gameObject().getComponent<engine::Rigidbody>();
    dir = axis(rightPressed, leftPressed);
    dirUpDown = axis(uppressed, downpressed);
    dirforwardbackward = axis(forwardpressed, backwardpressed);
    if (!body) return;
    // Not normalised: a diagonal is longer. The target grows with the frame time.
    const glm::vec3 world = transform().transformDirection(glm::vec3(dir, dirUpDown, dirforwardbackward));
    const glm::vec3 target = world * runtime().time().deltaTime() * speed;
    // The clamp works per world axis: with a limit of 10, a body falling at 15 and no button held
    // gets +10 this frame and still falls at 5.
    const glm::vec3 change = glm::clamp(target - body->velocity(), glm::vec3(-maxVelocityChange), glm::vec3(maxVelocityChange));
    body->addForce(change, engine::ForceMode::VelocityChange);
}

}  // namespace game
