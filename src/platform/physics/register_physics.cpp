/*
 * Lists, by name, the fields and methods of the rigid body and the colliders that the registry can
 * reach. The four shapes name Collider as their base and add only their own dimensions, so a field
 * common to all colliders belongs in the Collider entry.
 */
#include "register_physics.h"

#include "box_collider.h"
#include "capsule_collider.h"
#include "cylinder_collider.h"
#include "physics_codecs.h"
#include "platform/registry/registry.h"
#include "rigidbody.h"
#include "sphere_collider.h"

namespace engine {

void registerPhysicsComponents(Registry& registry) {
    // These are plain member pointers, so a write through the registry changes only the C++ field
    // and Bullet sees it at the next step, unlike a call to setConstraints. The constraints field
    // relies on the codec from physics_codecs.h.
    registry.add<Rigidbody>("Rigidbody")
        .field("mass", &Rigidbody::mass)
        .field("drag", &Rigidbody::drag)
        .field("angularDrag", &Rigidbody::angularDrag)
        .field("useGravity", &Rigidbody::useGravity)
        .field("isKinematic", &Rigidbody::isKinematic)
        .field("constraints", &Rigidbody::constraints)
        .method("wakeUp", &Rigidbody::wakeUp);

    registry.add<Collider>("Collider")
        .field("isTrigger", &Collider::isTrigger)
        .field("center", &Collider::center)
        .field("cameraOnly", &Collider::cameraOnly)
        .method("refresh", &Collider::refresh);
    registry.add<BoxCollider>("BoxCollider").base<Collider>().field("size", &BoxCollider::size);
    registry.add<SphereCollider>("SphereCollider").base<Collider>().field("radius", &SphereCollider::radius);
    registry.add<CapsuleCollider>("CapsuleCollider")
        .base<Collider>()
        .field("radius", &CapsuleCollider::radius)
        .field("height", &CapsuleCollider::height)
        .field("direction", &CapsuleCollider::direction);
    registry.add<CylinderCollider>("CylinderCollider")
        .base<Collider>()
        .field("radius", &CylinderCollider::radius)
        .field("height", &CylinderCollider::height)
        .field("direction", &CylinderCollider::direction);
}

}  // namespace engine
