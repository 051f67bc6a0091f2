#pragma once
// Sweeping a sphere through the physics world: what a camera or a probe would touch moving from one
// point to another. Only solid colliders are seen (triggers live outside the dynamics world).
#include <functional>
#include <optional>

#include <glm/vec3.hpp>

namespace engine {

class Collider;
class PhysicsWorld;
class Rigidbody;

struct SphereCastHit {
    float fraction = 1.0f;         // of the way from `from` to `to`, where the sphere's centre is at contact
    glm::vec3 point{0.0f};         // the contact on the surface
    glm::vec3 normal{0.0f};        // the surface's normal there, toward the sphere
    Collider* collider = nullptr;  // the collider touched (a static one, or a body's child when known)
    Rigidbody* body = nullptr;     // the rigid body it belongs to; null for a static collider
};

// What a sweep looks at. Scenery skips rigid bodies before any contact is worked out: a camera that
// only stops at walls pays nothing for the vehicles, implements and animals it passes. Camera-only
// colliders (tree crowns, roofs) are seen by the scenery sweep alone.
enum class SweepTargets { Everything, SceneryOnly };

// The nearest hit that `accept` takes (every hit when it is empty), or none. Hits are offered nearest
// first per collider; a refused one does not hide what lies behind it.
std::optional<SphereCastHit> sphereCast(PhysicsWorld& world, const glm::vec3& from, const glm::vec3& to, float radius,
                                        const std::function<bool(const SphereCastHit&)>& accept = {},
                                        SweepTargets targets = SweepTargets::Everything);

}  // namespace engine
