#pragma once
// A capsule collider: a cylinder with round caps. `height` is the whole length, caps included, along
// `direction`; a height below twice the radius gives a sphere.
#include "collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
    // Editor-set.
    float radius = 0.5f;
    float height = 2.0f;
    ColliderAxis direction = ColliderAxis::Y;

    ShapeDesc shape(const glm::vec3& scale) const override;
};

}  // namespace engine
