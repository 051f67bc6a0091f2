#pragma once
// Turns a trail's points into a ribbon: a strip two vertices wide that faces the camera, narrowing
// from the head's width to the end width and blending from the start colour to the end colour as
// the points age. The head follows the object's current position.
#include <deque>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/graphics/trail_renderer.h"

namespace engine {

struct RibbonVertex {
    glm::vec3 position{0.0f};
    glm::vec4 color{1.0f};
};

struct RibbonStyle {
    float lifetime = 5.0f;  // seconds a point lives
    float startWidth = 1.0f;
    float endWidth = 0.0f;
    glm::vec4 startColor{1.0f};
    glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};
    bool flat = false;  // spread across the ground instead of toward the camera
};

// Appends a strip (two vertices per point, head first) to `out`; nothing if fewer than two points
// remain. `now` is the game clock, `head` the object's current position.
void buildRibbon(const std::deque<TrailRenderer::Point>& points, const glm::vec3& head, double now, const RibbonStyle& style,
                 const glm::vec3& cameraPosition, std::vector<RibbonVertex>& out);

}  // namespace engine
