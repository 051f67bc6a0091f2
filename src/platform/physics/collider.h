#pragma once
// The base of every collider: the shape an object occupies in the physics world.
//
// A collider moves with the nearest Rigidbody at or above its object (its attached rigid body); with
// none it is static. A trigger (`isTrigger`) has no physical response and reports enter, stay and
// exit; a solid collider collides and reports collision begin and continue. Contacts reach the
// components of the collider's own object and, for a child collider, of its rigid body's object too.
// A collider takes part in the world while it is enabled and its object is active; see
// physics/README.md for what a collider switched off or destroyed while touching reports. Colliders
// run no frame hooks (FixedUpdate, Update, LateUpdate), and their types must not override them.
#include <cstdint>
#include <memory>

#include <glm/vec3.hpp>

#include "collider_native.h"
#include "platform/object/component.h"
#include "platform/registry/enum_names.h"

namespace engine {

class Rigidbody;

// A collider's shape in world units, for the object's current scale.
struct ShapeDesc {
    enum class Kind { Box, Sphere, Capsule, Cylinder };
    Kind kind = Kind::Box;
    // Box: full extents. Sphere: radius in x. Capsule and cylinder: radius in x, total height in y.
    glm::vec3 size{1.0f};
    int axis = 1;  // capsule and cylinder: the long axis, 0 x, 1 y, 2 z
    bool operator==(const ShapeDesc&) const = default;
};

// The long axis of a capsule or cylinder collider.
enum class ColliderAxis { X = 0, Y = 1, Z = 2 };
template <>
struct EnumNames<ColliderAxis> {
    static constexpr const char* kType = "axis";
    static constexpr std::pair<ColliderAxis, const char*> kNames[] = {
        {ColliderAxis::X, "x"}, {ColliderAxis::Y, "y"}, {ColliderAxis::Z, "z"}};
};

class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    // Editor-set. (The two flags side by side: a field has one of these per cell.)
    bool isTrigger = false;
    // Scenery that only the follow camera's obstacle sweep sees (a tree crown, a roof): no body
    // collides with it, no wheel stands on it and no trigger notices it. Static only: one under a
    // rigid body is left out of the world, with an error in the log.
    bool cameraOnly = false;
    glm::vec3 center{0.0f};  // the shape's centre in the object's own axes (scaled with the object)

    // The rigid body this collider moves with; null for a static collider or one not in the world.
    Rigidbody* attachedRigidbody() const;
    // Whether the collider takes part in the physics world now.
    bool inWorld() const;
    // Applies changes to the shape fields, `center` or `isTrigger` made while the collider is on.
    void refresh();

    // The shape for an object of world scale `scale`.
    virtual ShapeDesc shape(const glm::vec3& scale) const = 0;

    void OnEnable() override;
    void OnDisable() override;

    // Physics internals.
    ColliderNative& native() const { return mNative; }

private:
    mutable ColliderNative mNative;
};

}  // namespace engine
