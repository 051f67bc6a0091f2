/*
 * Scales three axis weights by one speed: weight 0.5 at speed 4 turns 2 degrees.
 */
#include "ambient/rotation_all_axis.h"

#include "platform/object/transform.h"

namespace game {

void RotationAllAxis::Update() { transform().rotate(glm::vec3(xAxis, yAxis, zAxis) * speed, engine::Space::Self); }

}  // namespace game
