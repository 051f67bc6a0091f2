#include "transform.h"

#include <math.h>  // sincosf
#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "platform/core/check.h"
#include "scene_object.h"

namespace engine {

namespace {
constexpr float kEpsilon = 1e-6f;

glm::quat axisAngle(float degrees, const glm::vec3& axis) { return glm::angleAxis(glm::radians(degrees), axis); }
}  // namespace

// Brings an angle into [0, 360). fmod keeps the sign of its input, so -90 stays -90 and then
// becomes 270, while 725 becomes 5.
float wrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    // fmod of a value just below 0 can round up to exactly 360.
    if (wrapped >= 360.0f) wrapped -= 360.0f;
    // Tiny negative noise from the decomposition reads as 0, not 359.99999.
    if (360.0f - wrapped < 1e-4f) wrapped = 0.0f;
    return wrapped;
}

glm::quat quatFromEuler(const glm::vec3& degrees) {
    // Ry * Rx * Rz multiplied out, in the order and rounding of the quaternion products but without
    // their terms that are zero, and with no sine or cosine for a zero angle: the one-axis turns of
    // bones, wheels and rotors need one of each, not three.
    const auto half = [](float angle, float& s, float& c) {
        if (angle == 0.0f) {
            s = angle;
            c = 1.0f;
            return;
        }
        const float a = glm::radians(angle) * 0.5f;
#if defined(__GLIBC__)
        // One call for both: glibc's sincosf gives sinf's and cosf's values to the bit.
        sincosf(a, &s, &c);
#else
        s = std::sin(a);
        c = std::cos(a);
#endif
    };
    float sx, cx, sy, cy, sz, cz;
    half(degrees.x, sx, cx);
    half(degrees.y, sy, cy);
    half(degrees.z, sz, cz);
    const float w = cy * cx, x = cy * sx, y = sy * cx, z = -(sy * sx);  // Ry * Rx
    return glm::quat(w * cz - z * sz, x * cz + y * sz, y * cz - x * sz, w * sz + z * cz);
}

glm::vec3 eulerFromQuat(const glm::quat& rotation) {
    // M = Ry(b) * Rx(a) * Rz(c); m(row, col) with GLM's column-major storage m[col][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    auto at = [&](int row, int col) { return m[col][row]; };
    // In that product m(1, 2) is -sin(a). Rounding can push it just past 1, where asin would give
    // NaN.
    const float sinPitch = std::clamp(-at(1, 2), -1.0f, 1.0f);
    float pitch = std::asin(sinPitch);
    float yaw, roll;
    // Both atan2 pairs below carry a factor cos(pitch), which fades towards zero; the limit is a
    // pitch of about 89.74 degrees.
    if (std::abs(sinPitch) < 0.99999f) {
        yaw = std::atan2(at(0, 2), at(2, 2));
        roll = std::atan2(at(1, 0), at(1, 1));
    } else {
        // Gimbal lock: fold the roll into the yaw.
        yaw = std::atan2(-at(2, 0), at(0, 0));
        // At pitch 90 only yaw minus roll can be told: yaw 50 with roll 20 comes back as yaw 30,
        // roll 0. At pitch -90 it is the sum, 70.
        roll = 0.0f;
    }
    return {wrapDegrees(glm::degrees(pitch)), wrapDegrees(glm::degrees(yaw)), wrapDegrees(glm::degrees(roll))};
}

LifeToken Transform::lifeToken() const { return mOwner.lifeToken(); }

void Transform::changed() { mOwner.onTransformChanged(); }

void Transform::setLocalPosition(const glm::vec3& position) {
    mLocalPosition = position;
    changed();
}

void Transform::setLocalRotation(const glm::quat& rotation) {
    // localMatrix() needs a unit quaternion; any other length would distort the axes.
    mLocalRotation = glm::normalize(rotation);
    changed();
}

void Transform::setLocalScale(const glm::vec3& scale) {
    mLocalScale = scale;
    changed();
}

// T * R * S written out: the rotation's columns scaled, the position as the last column. The same
// numbers as multiplying the three matrices (the products with their zeros and ones are exact) at a
// fraction of the work; every world position and every drawn object asks for it.
glm::mat4 Transform::localMatrix() const {
    const glm::mat3 r = glm::mat3_cast(mLocalRotation);
    return glm::mat4(glm::vec4(r[0] * mLocalScale.x, 0.0f), glm::vec4(r[1] * mLocalScale.y, 0.0f), glm::vec4(r[2] * mLocalScale.z, 0.0f),
                     glm::vec4(mLocalPosition, 1.0f));
}

glm::mat4 Transform::localToWorld() const { return mParent ? mParent->localToWorld() * localMatrix() : localMatrix(); }

glm::mat4 Transform::worldToLocal() const { return glm::inverse(localToWorld()); }

glm::vec3 Transform::position() const {
    // An object's own rotation and scale do not move its origin, so the parent's matrix is enough.
    return mParent ? glm::vec3(mParent->localToWorld() * glm::vec4(mLocalPosition, 1.0f)) : mLocalPosition;
}

void Transform::setPosition(const glm::vec3& position) {
    // Under an unturned, unscaled parent at (10, 0, 0), world (12, 0, 0) is stored as (2, 0, 0).
    // The parent's matrix must be invertible, so no scale above may be 0.
    mLocalPosition = mParent ? glm::vec3(mParent->worldToLocal() * glm::vec4(position, 1.0f)) : position;
    changed();
}

glm::quat Transform::rotation() const { return mParent ? mParent->rotation() * mLocalRotation : mLocalRotation; }

void Transform::setRotation(const glm::quat& rotation) {
    // World is parent * local, so local is inverse(parent) * world; quaternion products do not
    // commute, so the order matters.
    mLocalRotation = glm::normalize(mParent ? glm::inverse(mParent->rotation()) * rotation : rotation);
    changed();
}

// Gives the same pose as the two separate setters, but reports one change instead of two.
void Transform::setPositionAndRotation(const glm::vec3& position, const glm::quat& rotation) {
    mLocalPosition = mParent ? glm::vec3(mParent->worldToLocal() * glm::vec4(position, 1.0f)) : position;
    mLocalRotation = glm::normalize(mParent ? glm::inverse(mParent->rotation()) * rotation : rotation);
    changed();
}

// Multiplies axis by axis and ignores rotations between levels, so it is only approximate for a
// turned child under an unevenly scaled parent.
glm::vec3 Transform::lossyScale() const { return mParent ? mParent->lossyScale() * mLocalScale : mLocalScale; }

glm::vec3 Transform::inverseTransformDirection(const glm::vec3& worldDirection) const { return glm::inverse(rotation()) * worldDirection; }

glm::vec3 Transform::transformPoint(const glm::vec3& localPoint) const { return glm::vec3(localToWorld() * glm::vec4(localPoint, 1.0f)); }

glm::vec3 Transform::inverseTransformPoint(const glm::vec3& worldPoint) const {
    return glm::vec3(worldToLocal() * glm::vec4(worldPoint, 1.0f));
}

void Transform::rotate(const glm::vec3& eulerDegrees, Space relativeTo) {
    const glm::quat delta = quatFromEuler(eulerDegrees);
    if (relativeTo == Space::Self) {
        // A delta on the right turns about the object's own axes; on the left, as below, about the
        // world's.
        setLocalRotation(mLocalRotation * delta);
    } else {
        setRotation(delta * rotation());
    }
}

void Transform::rotate(const glm::vec3& axis, float degrees, Space relativeTo) {
    // An axis of no length cannot be normalized, so the rotation stays and no change is reported.
    if (glm::length(axis) < kEpsilon) return;
    const glm::quat delta = axisAngle(degrees, glm::normalize(axis));
    if (relativeTo == Space::Self) {
        setLocalRotation(mLocalRotation * delta);
    } else {
        setRotation(delta * rotation());
    }
}

void Transform::translate(const glm::vec3& offset, Space relativeTo) {
    setPosition(position() + (relativeTo == Space::Self ? transformDirection(offset) : offset));
}

void Transform::lookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    const glm::vec3 direction = target - position();
    if (glm::length(direction) < kEpsilon) return;
    const glm::vec3 forward = glm::normalize(direction);
    glm::vec3 up = worldUp;
    // The cross product vanishes when up is parallel to forward. Looking straight up with up (0,
    // 1, 0), forward.y is 1, so the z axis stands in.
    if (glm::length(glm::cross(up, forward)) < kEpsilon) up = std::abs(forward.y) > 0.9f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    // Columns are the object's right, up and forward axes in world space (x right, y up, z forward).
    const glm::vec3 right = glm::normalize(glm::cross(up, forward));
    // Needs no normalizing, as forward and right are perpendicular unit vectors.
    const glm::vec3 trueUp = glm::cross(forward, right);
    setRotation(glm::quat_cast(glm::mat3(right, trueUp, forward)));
}

void Transform::detachFromParent() {
    if (!mParent) return;
    auto& siblings = mParent->mChildren;
    // Keeps the order of the others, so later siblings move down by one index.
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    mParent = nullptr;
}

void Transform::setParent(Transform* newParent, bool keepWorldPose) {
    if (newParent == mParent) return;
    ENGINE_CHECK(newParent != this && !(newParent && newParent->isChildOf(*this)),
                 "'" + mOwner.path() + "' put under " +
                     (newParent == this ? std::string("itself") : "its own child '" + newParent->object().path() + "'"));
    const glm::vec3 worldPosition = position();
    const glm::quat worldRotation = rotation();
    const glm::vec3 worldScale = lossyScale();
    SceneObject* oldRootOwner = mParent ? nullptr : &mOwner;
    detachFromParent();
    mParent = newParent;
    if (newParent) newParent->mChildren.push_back(this);
    if (keepWorldPose) {
        mLocalPosition = newParent ? glm::vec3(newParent->worldToLocal() * glm::vec4(worldPosition, 1.0f)) : worldPosition;
        mLocalRotation = glm::normalize(newParent ? glm::inverse(newParent->rotation()) * worldRotation : worldRotation);
        const glm::vec3 parentScale = newParent ? newParent->lossyScale() : glm::vec3(1.0f);
        mLocalScale = worldScale / glm::max(glm::abs(parentScale), glm::vec3(kEpsilon)) * glm::sign(parentScale);
    }
    mOwner.onParentChanged(oldRootOwner != nullptr);
    changed();
}

// Goes down one name per step: "A/B" finds A among the direct children, then B among A's. An empty
// path gives this transform itself.
Transform* Transform::find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : current->mChildren) {
            // With repeated names the first in sibling order is taken, with no return to try the
            // others if the rest of the path fails.
            if (c->mOwner.name() == name) {
                next = c;
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->mParent) t = t->mParent;
    return t;
}

// The walk starts at this transform, so it counts as a child of itself.
bool Transform::isChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->mParent) {
        if (t == &ancestor) return true;
    }
    return false;
}

std::size_t Transform::siblingIndex() const {
    // Roots have no sibling list here, so each one reports 0.
    if (!mParent) return 0;
    const auto& s = mParent->mChildren;
    return static_cast<std::size_t>(std::find(s.begin(), s.end(), this) - s.begin());
}

}  // namespace engine
