#pragma once
// Rectangles on the screen for the HUD tests: whether two overlap, how one reads in a failure, and
// where a world point lands through a camera.
#include <string>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/graphics/camera.h"
#include "platform/ui/rect_transform.h"

namespace screen_testing {

inline bool overlap(const engine::ScreenRect& a, const engine::ScreenRect& b) {
    return a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y && b.min.y < a.max().y;
}

inline std::string describe(const engine::ScreenRect& r) {
    return "(" + std::to_string(static_cast<int>(r.min.x)) + ", " + std::to_string(static_cast<int>(r.min.y)) + ") " +
           std::to_string(static_cast<int>(r.size.x)) + "x" + std::to_string(static_cast<int>(r.size.y));
}

// The pixel a world point lands on through `camera` on a screen of `screen` pixels (y up); false
// behind the camera.
inline bool projectToScreen(const engine::Camera& camera, const glm::vec2& screen, const glm::vec3& world, glm::vec2& out) {
    const glm::vec4 clip = camera.projectionMatrix(screen.x / screen.y) * camera.viewMatrix() * glm::vec4(world, 1.0f);
    if (clip.w <= 0.0f) return false;
    out = (glm::vec2(clip.x, clip.y) / clip.w * 0.5f + 0.5f) * screen;
    return true;
}

}  // namespace screen_testing
