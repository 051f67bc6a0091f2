/*
 * Scales the cylinder with its object: along X at scale (2, 1, -3), radius 0.5 becomes 1.5 and
 * height 2 becomes 4.
 */
#include "cylinder_collider.h"

#include "axial_shape.h"

namespace engine {

ShapeDesc CylinderCollider::shape(const glm::vec3& scale) const {
    return axialShape(ShapeDesc::Kind::Cylinder, radius, height, direction, scale);
}

}  // namespace engine
