/*
 * Places copies of one template in a row, adding up each copy's z in counter.
 */
#include "fieldwork/instantiateplane.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/core/log.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene.h"

namespace game {

void instantiateplane::FieldPlaneInstantiate() {
    counter = 0.0f;
    if (loopcounter <= 0) return;
    if (!PlaneOfField) {
        runtime().log().error("instantiateplane: no PlaneOfField to copy");
        return;
    }
    const glm::vec3 own = transform().position();
    const glm::quat none(1.0f, 0.0f, 0.0f, 0.0f);
    for (int i = 1; i <= loopcounter; ++i) {
        // With the tool at z = 10 the copies stand at -10, -20 and -30.
        counter -= own.z;
        gameObject().scene().instantiate(*PlaneOfField, {own.x, own.y, counter}, none);
    }
}

}  // namespace game
