#pragma once
// A rigid body: the object (with the colliders on it and on its children) moves under forces,
// gravity and contacts, and the physics step writes its pose back to the object's transform.
// Setting the object's transform from game code (or the console's `move`) teleports the body and
// keeps its velocity.
//
// Units: kilograms, metres, seconds; velocity in m/s and angular velocity in radians per second, both
// in world axes. Forces, accelerations and velocity changes take effect in the next integration.
// The editor-set fields may also be written by game code; the next physics step applies them.
// A kinematic body is not moved by the physics: it follows its transform and pushes dynamic bodies.
#include <memory>
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/object/component.h"
#include "platform/registry/field_codec_fwd.h"

class btRigidBody;

namespace engine {

struct BodyNative;

// Axes that the physics may not move or turn the body along (a bit set).
enum class RigidbodyConstraints : unsigned {
    None = 0,
    FreezePositionX = 1u << 0,
    FreezePositionY = 1u << 1,
    FreezePositionZ = 1u << 2,
    FreezeRotationX = 1u << 3,
    FreezeRotationY = 1u << 4,
    FreezeRotationZ = 1u << 5,
    FreezePosition = 0b000111,
    FreezeRotation = 0b111000,
    FreezeAll = 0b111111,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<unsigned>(a) & static_cast<unsigned>(b));
}
constexpr bool hasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) { return (set & flag) == flag; }

// How addForce and addTorque read their vector.
enum class ForceMode {
    Force,           // newtons: the change of velocity depends on the mass
    Acceleration,    // m/s²: the same change of velocity whatever the mass
    Impulse,         // N·s: an immediate change of momentum
    VelocityChange,  // m/s: an immediate change of velocity whatever the mass
};

class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    // Editor-set.
    float mass = 1.0f;
    float drag = 0.0f;          // per second: each step divides the velocity by (1 + drag × step)
    float angularDrag = 0.05f;  // the same for the angular velocity
    bool useGravity = true;
    bool isKinematic = false;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;

    glm::vec3 velocity() const;
    void setVelocity(const glm::vec3& velocity);
    glm::vec3 angularVelocity() const;
    void setAngularVelocity(const glm::vec3& radiansPerSecond);

    // World axes.
    void addForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void addTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint, ForceMode mode = ForceMode::Force);
    // The body's own axes.
    void addRelativeForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void addRelativeTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);

    // Changes the frozen axes at once; velocity along newly frozen axes is dropped.
    void setConstraints(RigidbodyConstraints frozen);

    // The body's pose as the physics holds it (the transform's after each step).
    glm::vec3 position() const;
    glm::quat rotation() const;
    bool isSleeping() const;
    void wakeUp();

    void OnEnable() override;
    void OnDisable() override;

    // Physics and vehicle internals.
    btRigidBody& nativeBody() const;
    BodyNative& native() const { return *mNative; }

private:
    std::unique_ptr<BodyNative> mNative;
};

// Scene files write constraints by name; the codec is in physics_codecs.h.
template <>
struct FieldCodec<RigidbodyConstraints>;

}  // namespace engine
