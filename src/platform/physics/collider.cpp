/*
 * Registers a collider with the physics world when it is enabled and takes it out again when it is
 * disabled or destroyed, with the world pointer in its native record telling the two states apart.
 */
#include "collider.h"

#include "native.h"
#include "physics_world.h"
#include "platform/runtime/runtime.h"

namespace engine {

ColliderNative::ColliderNative() = default;
ColliderNative::~ColliderNative() = default;

Collider::Collider() { declareIdle(kFixedUpdateHook | kUpdateHook | kLateUpdateHook); }

Collider::~Collider() {
    if (mNative.world) mNative.world->removeCollider(*this);
}

Rigidbody* Collider::attachedRigidbody() const { return mNative.registered() ? mNative.body : nullptr; }

bool Collider::inWorld() const { return mNative.registered() && mNative.placed; }

void Collider::refresh() {
    if (mNative.world) mNative.world->refreshCollider(*this);
}

void Collider::OnEnable() {
    // Without a physics service the collider stays unregistered, and refresh() and OnDisable()
    // then do nothing.
    if (PhysicsWorld* world = services().physics) world->addCollider(*this);
}

void Collider::OnDisable() {
    if (mNative.world) mNative.world->removeCollider(*this);
}

}  // namespace engine
