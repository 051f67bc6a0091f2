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

struct ColliderNative {
    // Ordered so that padding costs nothing: a field has one of these per cell.
    std::uint32_t id = 0;           // stable for the collider's life; orders contact dispatch
    int insertSlot = -1;            // waiting in the batch of query objects still to be inserted
    PhysicsWorld* world = nullptr;  // set while registered
    Rigidbody* body = nullptr;      // the attached body, null when static
    int indexSlot = -1;             // a static trigger: its entry in the static-trigger index
    int childIndex = -1;            // attached solid colliders: compound child
    std::shared_ptr<btCollisionShape> shape;
    // Every placed collider but a static trigger has one object in the trigger world (what contact
    // queries see); a static trigger has an entry in the static-trigger index instead. A static
    // solid one also has its physical twin in the dynamics world.
    std::unique_ptr<btCollisionObject> query;
    std::unique_ptr<btCollisionObject> solid;
    // Attached colliders: the pose relative to the body. A static trigger: the pose in the world.
    btTransform pose = btTransform::getIdentity();
    glm::vec3 scale{1.0f};    // the world scale its shape was made for
    bool pending = false;     // its attached body must be looked up again before the next step
    bool placed = false;      // in the worlds (a registered collider may wait, out of them, for a body)
    bool trigger = false;     // isTrigger as registered
    bool cameraOnly = false;  // cameraOnly as registered

    bool registered() const { return world != nullptr; }
};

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
