#pragma once
// The Bullet side of colliders and rigid bodies, shared by the physics bridge's sources only.
//
// Every Bullet object carries a pointer back to its owner: user index kOwnerCollider with the
// Collider in the user pointer, or kOwnerBody with the Rigidbody (a body's compound children are its
// solid colliders, by child index).
#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "collider.h"
#include "collider_native.h"
#include "rigidbody.h"

namespace engine {

class PhysicsWorld;

constexpr float kMinMass = 1e-4f;  // a body lighter than this (or of mass 0) weighs this much

constexpr int kOwnerCollider = 1;
constexpr int kOwnerBody = 2;

// Broadphase groups of the trigger world: a query only ever sees these bits.
constexpr int kGroupTrigger = 1 << 6;
constexpr int kGroupSolid = 1 << 7;
// The dynamics world's group of camera-only colliders. Their mask is empty, so Bullet pairs them with
// nothing and ray tests pass them by; only the scenery sweep asks for them.
constexpr int kGroupCameraObstacle = 1 << 8;

// A pose as the bridge stores it and as Bullet uses it; the twelve floats are copied exactly.
inline btTransform unpack(const PackedPose& p) {
    const float* m = p.basis;
    return btTransform(btMatrix3x3(m[0], m[1], m[2], m[3], m[4], m[5], m[6], m[7], m[8]), btVector3(p.origin[0], p.origin[1], p.origin[2]));
}
inline PackedPose pack(const btTransform& t) {
    PackedPose p;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) p.basis[row * 3 + column] = t.getBasis()[row][column];
        p.origin[row] = t.getOrigin()[row];
    }
    return p;
}

struct BodyNative {
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    PhysicsWorld* world = nullptr;  // set while registered
    bool inWorld = false;
    bool shapeDirty = true;
    std::vector<Collider*> colliders;                            // attached colliders in attach order
    std::vector<Collider*> solids;                               // compound children, by child index (null once detached)
    std::vector<std::shared_ptr<btCollisionShape>> childShapes;  // keeps the compound's children alive
    std::vector<btActionInterface*> actions;                     // vehicles stepped with this body
    // Settings last applied to Bullet, to notice changes to the public fields.
    float appliedMass = -1.0f;
    float appliedDrag = -1.0f;
    float appliedAngularDrag = -1.0f;
    int appliedGravity = -1;
    int appliedKinematic = -1;
    RigidbodyConstraints appliedConstraints = RigidbodyConstraints::None;
    btVector3 localInertia{1, 1, 1};
    btVector3 velocityBefore{0, 0, 0};  // at the start of the step: the speed a collision happened at
};

}  // namespace engine
