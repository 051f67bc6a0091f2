/*
 * Turns a collider's shape into a few world-space points: 8 for a box, 10 for a sphere, 16 for a
 * cylinder and 18 for a capsule. The shape is asked for at the object's world scale, so its sizes
 * need only the rotation and the centre applied. Points are added after whatever the list already
 * holds, so one list can gather several colliders.
 */
#include "collider_outline.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "collider.h"
#include "platform/object/scene_object.h"
#include "platform/object/transform.h"

namespace engine {

namespace {

constexpr int kRingPoints = 8;

// Eight points round the unit circle, every 45 degrees.
constexpr float kDiagonal = 0.70710678f;
constexpr float kRingCos[kRingPoints] = {1.0f, kDiagonal, 0.0f, -kDiagonal, -1.0f, -kDiagonal, 0.0f, kDiagonal};
constexpr float kRingSin[kRingPoints] = {0.0f, kDiagonal, 1.0f, kDiagonal, 0.0f, -kDiagonal, -1.0f, -kDiagonal};

// Points round a circle of `radius` about local axis `axis` at `along` on that axis.
void appendRing(const glm::vec3& centre, const glm::quat& rotation, int axis, float along, float radius, std::vector<glm::vec3>& out) {
    // The two axes across the long one, wrapping round: for axis 1 (y), u is 2 (z) and v is 0 (x).
    const int u = (axis + 1) % 3;
    const int v = (axis + 2) % 3;
    for (int i = 0; i < kRingPoints; ++i) {
        glm::vec3 local(0.0f);
        local[axis] = along;
        local[u] = radius * kRingCos[i];
        local[v] = radius * kRingSin[i];
        out.push_back(centre + rotation * local);
    }
}

}  // namespace

void appendOutline(const Collider& collider, std::vector<glm::vec3>& out) {
    const Transform& t = collider.transform();
    const ShapeDesc shape = collider.shape(t.lossyScale());
    const glm::vec3 centre = t.transformPoint(collider.center);
    const glm::quat rotation = t.rotation();
    switch (shape.kind) {
    case ShapeDesc::Kind::Box: {
        const glm::vec3 half = shape.size * 0.5f;
        for (int corner = 0; corner < 8; ++corner) {
            // Each bit of the corner number picks the side on one axis: corner 5 (bits 0 and 2)
            // gives (+, -, +), so size (2, 4, 6) puts it at (1, -2, 3) before rotation.
            const glm::vec3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f, (corner & 4) ? 1.0f : -1.0f);
            out.push_back(centre + rotation * (sign * half));
        }
        break;
    }
    case ShapeDesc::Kind::Sphere: {
        const float r = shape.size.x;
        appendRing(centre, rotation, 1, 0.0f, r, out);
        out.push_back(centre + rotation * glm::vec3(0.0f, r, 0.0f));
        out.push_back(centre - rotation * glm::vec3(0.0f, r, 0.0f));
        break;
    }
    case ShapeDesc::Kind::Cylinder:
    case ShapeDesc::Kind::Capsule: {
        const float r = shape.size.x;
        const float half = shape.size.y * 0.5f;
        const bool capsule = shape.kind == ShapeDesc::Kind::Capsule;
        // A capsule's height includes its caps, so its rings sit where the caps begin: height 2
        // and radius 0.5 give rings at 0.5 and tips at 1. With height 0.6, both rings fall at 0
        // and the tips at 0.5, a sphere's outline.
        const float ring = capsule ? std::max(0.0f, half - r) : half;
        appendRing(centre, rotation, shape.axis, ring, r, out);
        appendRing(centre, rotation, shape.axis, -ring, r, out);
        if (capsule) {
            glm::vec3 tip(0.0f);
            tip[shape.axis] = std::max(half, r);
            out.push_back(centre + rotation * tip);
            out.push_back(centre - rotation * tip);
        }
        break;
    }
    }
}

}  // namespace engine
