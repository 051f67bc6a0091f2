#include "chase_framing.h"

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

#include "platform/object/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/sphere_cast.h"

namespace engine {

namespace {

// Hits this close to the start are the sweep starting inside something; they are no guide.
constexpr float kStartInside = 1e-3f;
constexpr float kGroundProbeRadius = 0.1f;

// How far back an eye must move for one coordinate `across` (up or sideways, in the camera's axes) at
// `depth` in front of it to show within `share` of a half-picture whose edge is `tanHalf` out.
float backOffFor(float across, float depth, float share, float tanHalf) {
    const float reach = share * tanHalf;
    if (reach <= 0.0f) return 0.0f;
    return std::abs(across) / reach - depth;
}

}  // namespace

float backOffToFrame(const std::vector<glm::vec3>& points, const glm::vec3& eye, const glm::quat& rotation, float fieldOfView, float aspect,
                     const FrameBand& band, float nearest) {
    const float tanUp = std::tan(glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f)) * 0.5f);
    const float tanSide = tanUp * std::max(aspect, 0.1f);
    const glm::quat toCamera = glm::inverse(rotation);
    float back = 0.0f;
    for (const glm::vec3& point : points) {
        const glm::vec3 p = toCamera * (point - eye);
        back = std::max(back, nearest - p.z);
        back = std::max(back, backOffFor(p.x, p.z, band.side, tanSide));
        back = std::max(back, backOffFor(p.y, p.z, p.y >= 0.0f ? band.top : band.bottom, tanUp));
    }
    return back;
}

float clearShare(PhysicsWorld& world, const glm::vec3& from, const glm::vec3& to, float radius, const Transform* followed) {
    if (radius <= 0.0f) return 1.0f;
    const auto hit = sphereCast(
        world, from, to, radius,
        [&](const SphereCastHit& h) {
            if (h.body || !h.collider) return false;
            if (h.fraction < kStartInside) return false;
            return !followed || !h.collider->transform().isChildOf(*followed);
        },
        SweepTargets::SceneryOnly);
    return hit ? hit->fraction : 1.0f;
}

std::optional<float> groundHeightBelow(PhysicsWorld& world, const glm::vec3& at, float above, float depth) {
    const glm::vec3 from = at + glm::vec3(0.0f, above, 0.0f);
    const glm::vec3 to = at - glm::vec3(0.0f, depth, 0.0f);
    const auto hit = sphereCast(
        world, from, to, kGroundProbeRadius, [](const SphereCastHit& h) { return !h.body && h.collider && h.fraction >= kStartInside; },
        SweepTargets::SceneryOnly);
    if (!hit) return std::nullopt;
    return hit->point.y;
}

glm::vec3 aboveGround(PhysicsWorld& world, const glm::vec3& eye, const glm::vec3& pivot, float clearance) {
    constexpr float kMargin = 0.5f;
    const float above = std::max(pivot.y - eye.y, 0.0f) + kMargin;
    glm::vec3 placed = eye;
    if (const auto ground = groundHeightBelow(world, eye, above, clearance + kMargin)) placed.y = std::max(placed.y, *ground + clearance);
    return placed;
}

}  // namespace engine
