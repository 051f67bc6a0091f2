#pragma once
// A box collider: `size` is the full extent along the object's own axes, around `center`.
#include "collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    glm::vec3 size{1.0f};  // editor-set

    ShapeDesc shape(const glm::vec3& scale) const override;
};

}  // namespace engine
