/*
 * Turns three rates into one rotation per late update, scaled by the frame's length.
 */
#include "ambient/ro.h"

#include "platform/object/transform.h"
#include "platform/runtime/runtime.h"

namespace game {

void Ro::LateUpdate() {
    const engine::GameTime& time = runtime().time();
    // At 90 degrees per second a 0.02 s frame turns 1.8 degrees.
    const float dt = (useUnscaledTime || local) ? time.unscaledDeltaTime() : time.deltaTime();
    transform().rotate(glm::vec3(rot_speed_x, rot_speed_y, rot_speed_z) * dt, local ? engine::Space::Self : engine::Space::World);
}

}  // namespace game
