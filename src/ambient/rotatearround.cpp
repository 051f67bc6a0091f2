/*
 * Moves an object around a target by aiming and then stepping sideways.
 */
#include "ambient/rotatearround.h"

#include "platform/object/transform.h"
#include "platform/runtime/runtime.h"

namespace game {

void rotatearround::Update() {
    const engine::SceneObject* target = tractorpos.get();
    if (!target) return;
    // Aiming first puts the sideways step at right angles to the target.
    transform().lookAt(target->transform().position());
    transform().translate(glm::vec3(kSpeed * runtime().time().deltaTime(), 0.0f, 0.0f), engine::Space::Self);
}

}  // namespace game
