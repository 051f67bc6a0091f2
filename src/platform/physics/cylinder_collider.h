#pragma once
// A cylinder collider with flat ends: `height` along `direction`, `radius` across it.
#include "collider.h"

namespace engine {

class CylinderCollider : public Collider {
public:
    // Editor-set.
    float radius = 0.5f;
    float height = 2.0f;
    ColliderAxis direction = ColliderAxis::Y;

    ShapeDesc shape(const glm::vec3& scale) const override;
};

}  // namespace engine
