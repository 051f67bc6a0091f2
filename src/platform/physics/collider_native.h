#pragma once
// What the physics bridge keeps for each collider, held in the collider itself: a field has one of
// these per cell, so it has no allocation of its own and no padding. Bullet's types appear only as
// pointers; native.h holds the bridge's side (the body's record, the pose conversions).
#include <cstdint>
#include <memory>

#include <glm/vec3.hpp>

class btCollisionObject;
class btCollisionShape;

namespace engine {

class PhysicsWorld;
class Rigidbody;

// A rigid pose as twelve floats (the rotation's rows, then the origin): a Bullet transform takes 64
// bytes with its padding lanes. Copied to and from Bullet's transform bit for bit (native.h).
struct PackedPose {
    float basis[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    float origin[3] = {0, 0, 0};
};

struct ColliderNative {
    PhysicsWorld* world = nullptr;  // set while registered
    Rigidbody* body = nullptr;      // the attached body, null when static
    std::shared_ptr<btCollisionShape> shape;
    // Every placed collider but a static trigger has one object in the trigger world (what contact
    // queries see); a static trigger has an entry in the static-trigger index instead. A static
    // solid one also has its physical twin in the dynamics world.
    std::unique_ptr<btCollisionObject> query;
    std::unique_ptr<btCollisionObject> solid;
    // Attached colliders: the pose relative to the body. A static trigger: the pose in the world.
    PackedPose pose;
    glm::vec3 scale{1.0f};    // the world scale its shape was made for
    std::uint32_t id = 0;     // stable for the collider's life; orders contact dispatch
    int insertSlot = -1;      // waiting in the batch of query objects still to be inserted
    int indexSlot = -1;       // a static trigger: its entry in the static-trigger index
    int childIndex = -1;      // attached solid colliders: compound child
    bool pending = false;     // its attached body must be looked up again before the next step
    bool placed = false;      // in the worlds (a registered collider may wait, out of them, for a body)
    bool trigger = false;     // isTrigger as registered
    bool cameraOnly = false;  // cameraOnly as registered

    ColliderNative();
    ~ColliderNative();  // where Bullet's types are complete
    ColliderNative(const ColliderNative&) = delete;
    ColliderNative& operator=(const ColliderNative&) = delete;

    bool registered() const { return world != nullptr; }
};

}  // namespace engine
