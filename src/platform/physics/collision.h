#pragma once
// What a solid collision notification carries (OnCollisionEnter / OnCollisionStay): the other
// collider, its object and rigid body, and the contact points of this physics step.
#include <vector>

#include <glm/vec3.hpp>

#include "collider.h"
#include "platform/object/scene_object.h"

namespace engine {

class Rigidbody;

struct ContactPoint {
    glm::vec3 point{0.0f};    // in world space, on the other collider's surface
    glm::vec3 normal{0.0f};   // unit, from the other collider toward this one
    float separation = 0.0f;  // negative while the shapes overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

struct Collision {
    Collider* collider = nullptr;    // the other collider
    Rigidbody* rigidbody = nullptr;  // the other collider's rigid body, null if it is static
    std::vector<ContactPoint> contacts;
    glm::vec3 relativeVelocity{0.0f};  // this body's velocity minus the other's

    SceneObject& gameObject() const { return collider->gameObject(); }
    Transform& transform() const { return collider->transform(); }
    const ContactPoint& contact(std::size_t index) const { return contacts.at(index); }
    std::size_t contactCount() const { return contacts.size(); }
};

}  // namespace engine
