#pragma once
// The physics world (services.physics): Bullet 3 under the runtime's fixed step.
//
// Two Bullet worlds: the dynamics world simulates rigid bodies against solid colliders; a second
// collision world, never stepped, holds one query object per collider but the static triggers,
// which sit in a compact index of their own. After each step every collider of a rigid body asks
// both what it overlaps. Trigger detection therefore costs per moving collider, not per trigger: a
// field of 100 000 cells costs what a field of 1 000 does.
//
// Each fixed step (RuntimeHooks::stepPhysics, after every FixedUpdate):
//   1. bodies pick up changes: colliders that came or went, edited fields, kinematic poses;
//   2. one Bullet step of 0.02 s;
//   3. the pose of every awake dynamic body is written back to its transform;
//   4. trigger overlaps and solid contacts are gathered.
// Then (RuntimeHooks::dispatchContacts) the contact tracker reports enter, stay and exit on the main
// thread, in a fixed order. physics/README.md states the contact rules.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/runtime/runtime_hooks.h"

class btActionInterface;
class btBroadphaseInterface;
class btCollisionDispatcher;
struct btCollisionAlgorithmCreateFunc;
class btCollisionObject;
class btCollisionWorld;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btSequentialImpulseConstraintSolver;

namespace engine {

class Collider;
class ContactTracker;
class Log;
class Rigidbody;
class SceneObject;
class ShapeCache;
class StaticTriggerIndex;

class PhysicsWorld : public RuntimeHooks {
public:
    explicit PhysicsWorld(Log& log);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    glm::vec3 gravity() const { return mGravity; }
    void setGravity(const glm::vec3& gravity);

    // RuntimeHooks.
    void stepPhysics(float step) override;
    void dispatchContacts() override;
    void onTransformChanged(SceneObject& object) override;

    // Colliders and bodies join on OnEnable and leave on OnDisable.
    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);
    void refreshCollider(Collider& collider);
    void addBody(Rigidbody& body);
    void removeBody(Rigidbody& body);
    // An action (a raycast vehicle) stepped with a body while that body is in the world.
    void addAction(Rigidbody& body, btActionInterface& action);
    void removeAction(Rigidbody& body, btActionInterface& action);

    // Query objects of new colliders are inserted in one batch, in a scrambled order that keeps
    // Bullet's tree shallow (inserted in scene order, a grid of cells makes it a long chain). The
    // next step does it; tools and benchmarks may call this earlier.
    void commitInserts();

    btDiscreteDynamicsWorld& dynamicsWorld() { return *mDynamics; }
    Log& log() { return mLog; }

    // Counts for tests and benchmarks.
    std::size_t colliderCount() const { return mColliderCount; }
    std::size_t bodyCount() const { return mBodies.size(); }
    std::uint64_t stepCount() const { return mStepCount; }

private:
    void attach(Collider& collider);  // into the worlds, static or onto its body
    void detach(Collider& collider);  // out of the worlds and off its body
    Rigidbody* nearestBody(const Collider& collider) const;
    void resolvePending();
    void syncBody(Rigidbody& body);
    void rebuildShape(Rigidbody& body);
    void applySettings(Rigidbody& body);
    void addBodyToWorld(Rigidbody& body);
    void removeBodyFromWorld(Rigidbody& body);
    void pollAttached(Rigidbody& body);
    void teleport(Rigidbody& body);
    void placeStatic(Collider& collider);
    void placeCameraObstacle(Collider& collider);
    void writeBack();
    std::size_t countBodyTriggers() const;
    void updateQueries(std::size_t bodyTriggers);
    void gatherTriggers(std::size_t bodyTriggers);
    void gatherCollisions();
    void markSubtreePending(SceneObject& root);
    void queueInsert(Collider& collider);
    void followMovedSubtree(SceneObject& object);

    Log& mLog;
    glm::vec3 mGravity{0.0f, -9.81f, 0.0f};
    std::unique_ptr<btDefaultCollisionConfiguration> mConfig;
    std::unique_ptr<btCollisionDispatcher> mDispatcher;
    std::unique_ptr<btBroadphaseInterface> mBroadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> mSolver;
    std::unique_ptr<btDiscreteDynamicsWorld> mDynamics;
    std::unique_ptr<btCollisionDispatcher> mQueryDispatcher;
    std::unique_ptr<btCollisionAlgorithmCreateFunc> mOverlaps;  // exact trigger queries of shapes against boxes
    std::unique_ptr<btBroadphaseInterface> mQueryBroadphase;
    std::unique_ptr<btCollisionWorld> mQueries;
    std::unique_ptr<btCollisionObject> mStandIn;  // a static trigger in Bullet's general pair query
    std::unique_ptr<ShapeCache> mShapes;
    std::unique_ptr<StaticTriggerIndex> mStaticTriggers;  // triggers with no body: no Bullet object each
    std::unique_ptr<ContactTracker> mContacts;
    std::vector<Rigidbody*> mBodies;  // registration order
    std::vector<Collider*> mPending;  // colliders to attach again before the next step
    std::vector<Collider*> mInserts;  // query objects still to be inserted (null: withdrawn)
    std::uint32_t mNextColliderId = 1;
    std::size_t mColliderCount = 0;
    std::uint64_t mStepCount = 0;
    bool mWritingBack = false;  // transform changes made by the write-back are not teleports
};

}  // namespace engine
