#pragma once
// A sphere collider of `radius` around `center`; the largest axis of the object's scale scales it.
#include "collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    float radius = 0.5f;  // editor-set

    ShapeDesc shape(const glm::vec3& scale) const override;
};

}  // namespace engine
