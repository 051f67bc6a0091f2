#include "trail_ribbon.h"

#include <algorithm>

#include <glm/geometric.hpp>

namespace engine {

void buildRibbon(const std::deque<TrailRenderer::Point>& points, const glm::vec3& head, double now, const RibbonStyle& style,
                 const glm::vec3& cameraPosition, std::vector<RibbonVertex>& out) {
    // Newest first, starting at the object itself.
    std::vector<std::pair<glm::vec3, float>> line;  // position, age fraction
    line.reserve(points.size() + 1);
    const float lifetime = std::max(style.lifetime, 1e-3f);
    line.emplace_back(head, 0.0f);
    for (auto it = points.rbegin(); it != points.rend(); ++it) {
        const float age = static_cast<float>(now - it->time) / lifetime;
        if (age > 1.0f) break;
        if (glm::distance(it->position, line.back().first) < 1e-4f) continue;
        line.emplace_back(it->position, std::clamp(age, 0.0f, 1.0f));
    }
    if (line.size() < 2) return;

    for (std::size_t i = 0; i < line.size(); ++i) {
        const glm::vec3& p = line[i].first;
        const glm::vec3 next = line[std::min(i + 1, line.size() - 1)].first;
        const glm::vec3 prev = line[i == 0 ? 0 : i - 1].first;
        glm::vec3 along = next - prev;
        if (glm::dot(along, along) < 1e-10f) along = glm::vec3(0, 0, 1);
        glm::vec3 side = glm::cross(along, style.flat ? glm::vec3(0, 1, 0) : cameraPosition - p);
        if (glm::dot(side, side) < 1e-10f) side = glm::cross(along, glm::vec3(0, 1, 0));
        if (glm::dot(side, side) < 1e-10f) side = glm::vec3(1, 0, 0);
        side = glm::normalize(side);
        const float t = line[i].second;
        const float halfWidth = 0.5f * (style.startWidth + (style.endWidth - style.startWidth) * t);
        const glm::vec4 color = style.startColor + (style.endColor - style.startColor) * t;
        out.push_back({p + side * halfWidth, color});
        out.push_back({p - side * halfWidth, color});
    }
}

}  // namespace engine
