#pragma once
// Points on the outline of a collider's shape, in world space: the corners of a box, rings round the
// ends of a cylinder or a capsule, the poles and a ring of a sphere. What a camera keeps in its
// picture to show the whole shape.
#include <vector>

#include <glm/vec3.hpp>

namespace engine {

class Collider;

// Appends the points of `collider` as its object stands now (scale, rotation and `center` applied).
void appendOutline(const Collider& collider, std::vector<glm::vec3>& out);

}  // namespace engine
