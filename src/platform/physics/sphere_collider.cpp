/*
 * Describes a sphere collider's shape, making a mirrored scale or a negative radius yield a
 * positive size.
 */
#include "sphere_collider.h"

#include <algorithm>
#include <cmath>

namespace engine {

ShapeDesc SphereCollider::shape(const glm::vec3& scale) const {
    const float s = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    return {ShapeDesc::Kind::Sphere, glm::vec3(std::abs(radius) * s, 0.0f, 0.0f), 1};
}

}  // namespace engine
