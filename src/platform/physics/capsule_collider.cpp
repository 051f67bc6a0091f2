/*
 * Scales the capsule with its object: along Y at scale (1, 2, 3), radius 0.5 becomes 1.5 and
 * height 2 becomes 4.
 */
#include "capsule_collider.h"

#include "axial_shape.h"

namespace engine {

ShapeDesc CapsuleCollider::shape(const glm::vec3& scale) const {
    return axialShape(ShapeDesc::Kind::Capsule, radius, height, direction, scale);
}

}  // namespace engine
