#pragma once
// Turns a trail's points into a ribbon that faces the camera (or lies on the ground), narrowing from
// the head's width to the end width and blending from the start colour to the end colour as the
// points age. The head follows the object's current position. Plain, it is a strip two vertices
// wide; soft edges and furrow lines add columns of vertices across it, each band between two
// columns a strip of its own, and the trail's pieces (split where emitting paused) are drawn apart.
// All of it comes out as one triangle strip, the bands joined by triangles of no area. A clip
// rectangle cuts each cross-section of the ribbon at its sides (a worked-soil track ends at the
// field's edge, soft edge and furrows cut there as the implement would leave them).
#include <deque>
#include <optional>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/graphics/trail_renderer.h"

namespace engine {

struct RibbonVertex {
    glm::vec3 position{0.0f};
    glm::vec4 color{1.0f};
};

// A rectangle on the ground: |x| <= halfSize.x and |z| <= halfSize.y in the space `worldToLocal`
// takes world points to.
struct RibbonClip {
    glm::mat4 worldToLocal{1.0f};
    glm::vec2 halfSize{0.5f};
};

struct RibbonStyle {
    float lifetime = 5.0f;  // seconds a point lives
    float startWidth = 1.0f;
    float endWidth = 0.0f;
    glm::vec4 startColor{1.0f};
    glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};
    bool flat = false;          // spread across the ground instead of toward the camera
    float edgeSoftness = 0.0f;  // metres over which each edge, and each end of a piece, fades to transparent
    int furrows = 0;            // darker lines along the ribbon
    float furrowShade = 0.0f;   // how much darker they are, 0 to 1
    std::optional<RibbonClip> clip;
};

// Appends the ribbon's strip (head first) to `out`; nothing if fewer than two points remain. `now` is
// the game clock, `head` the object's current position.
void buildRibbon(const std::deque<TrailRenderer::Point>& points, const glm::vec3& head, double now, const RibbonStyle& style,
                 const glm::vec3& cameraPosition, std::vector<RibbonVertex>& out);

}  // namespace engine
