/*
 * Applies the three fields as one rotation per update, unscaled by time.
 */
#include "ambient/roataion_script.h"

#include "platform/object/transform.h"

namespace game {

void RoataionScript::Update() { transform().rotate(glm::vec3(x, y, z), engine::Space::Self); }

}  // namespace game
