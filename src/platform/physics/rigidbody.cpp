/*
 * Puts a Bullet rigid body behind a component: calls convert glm vectors, act on the native body
 * directly and wake it. The native body lives as long as the component, but joins a world in
 * OnEnable and leaves it in OnDisable, so velocities can be read and set outside a world too. The
 * editor-set fields are plain members that the physics step applies later; setConstraints is the
 * one call here that writes a field and Bullet together. The codec near the top turns constraint
 * bits into names for scene files and back.
 */
#include "rigidbody.h"

#include "physics_codecs.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "bullet_convert.h"
#include "native.h"
#include "physics_world.h"
#include "platform/core/check.h"
#include "platform/runtime/runtime.h"

namespace engine {

namespace {

// Bullet's defaults are 0.8 m/s and 1.0 rad/s, and a body must be under both thresholds to fall
// asleep. At 0.3 m/s a body would count as resting by the default, but not by this value.
constexpr float kSleepLinear = 0.05f;   // m/s; Bullet's default would put a crawling vehicle to sleep
constexpr float kSleepAngular = 0.05f;  // rad/s

// Gives 0 for a frozen axis and 1 for a free one, ready to multiply a velocity or to serve as a
// Bullet factor: with only FreezePositionY set, the linear result is (1, 0, 1).
btVector3 freeAxes(RigidbodyConstraints c, RigidbodyConstraints x, RigidbodyConstraints y, RigidbodyConstraints z) {
    return {hasFlag(c, x) ? 0.0f : 1.0f, hasFlag(c, y) ? 0.0f : 1.0f, hasFlag(c, z) ? 0.0f : 1.0f};
}

// Order matters: entry 0 is None and entries 1 to 6 are the single axes in bit order, because the
// codec's write finds the name of a bit at index bit + 1. Combinations go after them.
constexpr std::pair<RigidbodyConstraints, const char*> kConstraintNames[] = {
    {RigidbodyConstraints::None, "none"},
    {RigidbodyConstraints::FreezePositionX, "freezePositionX"},
    {RigidbodyConstraints::FreezePositionY, "freezePositionY"},
    {RigidbodyConstraints::FreezePositionZ, "freezePositionZ"},
    {RigidbodyConstraints::FreezeRotationX, "freezeRotationX"},
    {RigidbodyConstraints::FreezeRotationY, "freezeRotationY"},
    {RigidbodyConstraints::FreezeRotationZ, "freezeRotationZ"},
    {RigidbodyConstraints::FreezePosition, "freezePosition"},
    {RigidbodyConstraints::FreezeRotation, "freezeRotation"},
    {RigidbodyConstraints::FreezeAll, "freezeAll"},
};

// Matches one exact name. Anything else, numbers included, ends in the FieldError, which read uses
// to refuse a number out of range.
RigidbodyConstraints constraintNamed(const nlohmann::json& v) {
    if (v.is_string()) {
        for (const auto& [flag, name] : kConstraintNames) {
            if (v.get<std::string>() == name) return flag;
        }
    }
    throw FieldError(
        "expected constraints (a name such as \"freezePositionY\" or \"freezeRotation\", a list of "
        "them, or a number 0..63), got " +
        v.dump());
}

}  // namespace

// Assigns out only after the whole value has been understood, so a refused value leaves the old
// constraints in place.
void FieldCodec<RigidbodyConstraints>::read(const nlohmann::json& v, RigidbodyConstraints& out, FieldContext&) {
    if (v.is_number_integer()) {
        const auto bits = v.get<long long>();
        // Called for its exception: v is a number here, so no name can match and the call does not
        // return.
        if (bits < 0 || bits > static_cast<long long>(RigidbodyConstraints::FreezeAll)) constraintNamed(v);
        out = static_cast<RigidbodyConstraints>(bits);
        return;
    }
    if (v.is_array()) {
        RigidbodyConstraints all = RigidbodyConstraints::None;
        // Items must be names; a number inside a list is refused. An empty list gives None.
        for (const auto& item : v) all = all | constraintNamed(item);
        out = all;
        return;
    }
    out = constraintNamed(v);
}

// Tries an exact table match first, so 7 becomes "freezePosition" and 0 becomes "none". Other sets
// become a list: 10 (bits 1 and 3) gives ["freezePositionY", "freezeRotationX"].
nlohmann::json FieldCodec<RigidbodyConstraints>::write(RigidbodyConstraints v) {
    nlohmann::json names = nlohmann::json::array();
    for (const auto& [flag, name] : kConstraintNames) {
        if (flag == v) return name;
    }
    // Single axes only, so the list reads back to the same bits.
    for (unsigned bit = 0; bit < 6; ++bit) {
        const auto flag = static_cast<RigidbodyConstraints>(1u << bit);
        if (hasFlag(v, flag)) names.push_back(kConstraintNames[bit + 1].second);
    }
    return names;
}

// The body keeps a raw pointer to the compound, so the compound is made first. There is no motion
// state, so the pose is read from the body's own world transform. The user index tells code that
// gets a bare collision object, such as the sphere cast, that the user pointer is a Rigidbody.
Rigidbody::Rigidbody() : mNative(std::make_unique<BodyNative>()) {
    mNative->compound = std::make_unique<btCompoundShape>();
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, mNative->compound.get(), btVector3(1, 1, 1));
    info.m_linearSleepingThreshold = kSleepLinear;
    info.m_angularSleepingThreshold = kSleepAngular;
    mNative->body = std::make_unique<btRigidBody>(info);
    mNative->body->setUserPointer(this);
    mNative->body->setUserIndex(kOwnerBody);
}

Rigidbody::~Rigidbody() {
    // The world keeps raw pointers to its bodies, so one destroyed while still registered must
    // leave first.
    if (mNative->world) mNative->world->removeBody(*this);
}

btRigidBody& Rigidbody::nativeBody() const { return *mNative->body; }

glm::vec3 Rigidbody::velocity() const { return toGlm(mNative->body->getLinearVelocity()); }

namespace {
// A value that is not finite would poison the body in Bullet and, through its contacts, its
// neighbours; the call is refused instead.
bool finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

void Rigidbody::setVelocity(const glm::vec3& velocity) {
    ENGINE_CHECK(finite(velocity), "Rigidbody::setVelocity on '" + gameObject().name() + "' with a value that is not finite");
    btRigidBody& rb = *mNative->body;
    // Bullet's setter ignores the frozen axes; the runtime's does not.
    rb.setLinearVelocity(toBt(velocity) * rb.getLinearFactor());
    // Bullet does not integrate a sleeping body, so without this the new velocity would have no
    // effect. The argument forces activation for static and kinematic bodies too.
    rb.activate(true);
}

glm::vec3 Rigidbody::angularVelocity() const { return toGlm(mNative->body->getAngularVelocity()); }

void Rigidbody::setAngularVelocity(const glm::vec3& radiansPerSecond) {
    ENGINE_CHECK(finite(radiansPerSecond),
                 "Rigidbody::setAngularVelocity on '" + gameObject().name() + "' with a value that is not finite");
    btRigidBody& rb = *mNative->body;
    rb.setAngularVelocity(toBt(radiansPerSecond) * rb.getAngularFactor());
    rb.activate(true);
}

// Force and Acceleration add up in Bullet until the next step; Impulse and VelocityChange alter
// the velocity at once. With a mass of 4, an acceleration of 2 is applied as 8 N, and an impulse
// of 8 changes the speed by 2. The mass floor keeps a zero or negative field from cancelling or
// reversing the push.
void Rigidbody::addForce(const glm::vec3& force, ForceMode mode) {
    ENGINE_CHECK(finite(force), "Rigidbody::addForce on '" + gameObject().name() + "' with a value that is not finite");
    if (isKinematic) return;
    btRigidBody& rb = *mNative->body;
    const btVector3 f = toBt(force);
    switch (mode) {
    case ForceMode::Force: rb.applyCentralForce(f); break;
    case ForceMode::Acceleration: rb.applyCentralForce(f * std::max(mass, kMinMass)); break;
    case ForceMode::Impulse: rb.applyCentralImpulse(f); break;
    // The apply calls above multiply by the linear factor themselves; the velocity setter does
    // not, so frozen axes are masked here.
    case ForceMode::VelocityChange: rb.setLinearVelocity(rb.getLinearVelocity() + f * rb.getLinearFactor()); break;
    }
    rb.activate(true);
}

void Rigidbody::addTorque(const glm::vec3& torque, ForceMode mode) {
    ENGINE_CHECK(finite(torque), "Rigidbody::addTorque on '" + gameObject().name() + "' with a value that is not finite");
    if (isKinematic) return;
    btRigidBody& rb = *mNative->body;
    const btVector3 t = toBt(torque);
    switch (mode) {
    case ForceMode::Force: rb.applyTorque(t); break;
    case ForceMode::Acceleration: {
        // Torque = I·α with the inertia tensor in world axes.
        const btMatrix3x3& r = rb.getWorldTransform().getBasis();
        // Computes R·diag(I)·Rᵀ, since scaled multiplies the columns of R. For a local inertia of
        // (1, 2, 3) and a body turned 90° about y, the inertia about world x is 3, not 1.
        const btMatrix3x3 inertia = r.scaled(mNative->localInertia) * r.transpose();
        rb.applyTorque(inertia * t);
        break;
    }
    case ForceMode::Impulse: rb.applyTorqueImpulse(t); break;
    case ForceMode::VelocityChange: rb.setAngularVelocity(rb.getAngularVelocity() + t * rb.getAngularFactor()); break;
    }
    rb.activate(true);
}

void Rigidbody::addForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint, ForceMode mode) {
    ENGINE_CHECK(finite(force) && finite(worldPoint),
                 "Rigidbody::addForceAtPosition on '" + gameObject().name() + "' with a value that is not finite");
    if (isKinematic) return;
    btRigidBody& rb = *mNative->body;
    // Bullet wants the lever arm from the centre of mass, in world axes, not the point itself.
    const btVector3 arm = toBt(worldPoint) - rb.getCenterOfMassPosition();
    const btVector3 f = toBt(force);
    const float m = std::max(mass, kMinMass);
    switch (mode) {
    case ForceMode::Force: rb.applyForce(f, arm); break;
    case ForceMode::Acceleration: rb.applyForce(f * m, arm); break;
    case ForceMode::Impulse: rb.applyImpulse(f, arm); break;
    // Goes through an impulse, not the velocity setter as in addForce, because an off-centre push
    // must also spin the body. The centre gains f whatever the mass.
    case ForceMode::VelocityChange: rb.applyImpulse(f * m, arm); break;
    }
    rb.activate(true);
}

// Only the rotation is applied, so the length is kept. A value that is not finite stays so when
// rotated and is refused in addForce.
void Rigidbody::addRelativeForce(const glm::vec3& force, ForceMode mode) {
    addForce(toGlm(mNative->body->getWorldTransform().getBasis() * toBt(force)), mode);
}

void Rigidbody::addRelativeTorque(const glm::vec3& torque, ForceMode mode) {
    addTorque(toGlm(mNative->body->getWorldTransform().getBasis() * toBt(torque)), mode);
}

void Rigidbody::setConstraints(RigidbodyConstraints frozen) {
    using C = RigidbodyConstraints;
    constraints = frozen;
    btRigidBody& rb = *mNative->body;
    const btVector3 linear = freeAxes(frozen, C::FreezePositionX, C::FreezePositionY, C::FreezePositionZ);
    const btVector3 angular = freeAxes(frozen, C::FreezeRotationX, C::FreezeRotationY, C::FreezeRotationZ);
    rb.setLinearFactor(linear);
    rb.setAngularFactor(angular);
    // Bullet integrates the velocity as it stands, so a frozen axis must also lose its speed.
    rb.setLinearVelocity(rb.getLinearVelocity() * linear);
    rb.setAngularVelocity(rb.getAngularVelocity() * angular);
    // Records what Bullet now holds, so that a later direct edit of the field shows as a
    // difference.
    mNative->appliedConstraints = frozen;
}

glm::vec3 Rigidbody::position() const {
    // Outside a world no step keeps the native pose current, so the transform answers instead.
    return mNative->inWorld ? toGlm(mNative->body->getWorldTransform().getOrigin()) : transform().position();
}

glm::quat Rigidbody::rotation() const {
    return mNative->inWorld ? toGlm(mNative->body->getWorldTransform().getRotation()) : transform().rotation();
}

// A body that merely wants to deactivate still counts as awake.
bool Rigidbody::isSleeping() const { return mNative->body->getActivationState() == ISLAND_SLEEPING; }

void Rigidbody::wakeUp() { mNative->body->activate(true); }

void Rigidbody::OnEnable() {
    // Without a physics service the body simply stays out of any world.
    if (PhysicsWorld* world = services().physics) world->addBody(*this);
}

void Rigidbody::OnDisable() {
    // Leaves the world it actually joined, without asking the services again.
    if (mNative->world) mNative->world->removeBody(*this);
}

}  // namespace engine
