/*
 * Start prepares the Rigidbody once; the six movement methods each hand a unit axis to push, which
 * scales it by speed. The body is looked up on each push, so no pointer is kept and a missing
 * Rigidbody turns the push into a no-op.
 */
#include "air/drone_controller.h"

#include <glm/vec3.hpp>

#include "platform/core/log.h"
#include "platform/object/scene_object.h"
#include "platform/physics/rigidbody.h"
#include "platform/runtime/runtime.h"

namespace game {

void DroneController::Start() {
    engine::Rigidbody* body = gameObject().getComponent<engine::Rigidbody>();
    if (!body) {
        runtime().log().error("DroneController on '" + gameObject().name() + "': no Rigidbody; the pushes do nothing");
        return;
    }
    // The flag is ORed in so that constraints already on the body stay.
    body->setConstraints(body->constraints | engine::RigidbodyConstraints::FreezeRotation);
    body->useGravity = false;
}

void DroneController::push(float x, float y, float z) {
    if (auto* body = gameObject().getComponent<engine::Rigidbody>()) body->addForce(glm::vec3(x, y, z) * speed);
}

void DroneController::UPMovUP() {
    upbool = false;
    push(0, 1, 0);
}
void DroneController::DownMovUp() { push(0, -1, 0); }
void DroneController::LeftMovUP() { push(-1, 0, 0); }
void DroneController::RightMovUp() { push(1, 0, 0); }
void DroneController::forwardUP() { push(0, 0, 1); }
void DroneController::ReverseUP() { push(0, 0, -1); }

}  // namespace game
