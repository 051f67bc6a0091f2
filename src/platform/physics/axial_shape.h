#pragma once
// Shared by capsules and cylinders: radius and height scaled by the object's scale, the height by the
// scale along the long axis and the radius by the larger of the other two.
#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

#include "collider.h"

namespace engine {

inline ShapeDesc axialShape(ShapeDesc::Kind kind, float radius, float height, ColliderAxis direction, const glm::vec3& scale) {
    const int axis = std::clamp(static_cast<int>(direction), 0, 2);
    const glm::vec3 s = glm::abs(scale);
    const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    return {kind, glm::vec3(std::abs(radius) * across, std::abs(height) * s[axis], 0.0f), axis};
}

}  // namespace engine
