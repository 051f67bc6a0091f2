/*
 * Scales the box axis by axis and drops signs, so size (1, 2, 1) at scale (-2, 1, 1) gives (2, 2,
 * 1).
 */
#include "box_collider.h"

#include <glm/common.hpp>

namespace engine {

ShapeDesc BoxCollider::shape(const glm::vec3& scale) const { return {ShapeDesc::Kind::Box, glm::abs(size * scale), 1}; }

}  // namespace engine
