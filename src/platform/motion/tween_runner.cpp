#include "tween_runner.h"

#include <algorithm>

#include "platform/object/transform.h"
#include "platform/runtime/runtime.h"

namespace engine {

namespace {

// The rotation that points +z at `point` from `from`, keeping the object upright; none if the point
// is where the object stands.
bool lookRotation(const glm::vec3& from, const glm::vec3& point, glm::quat& out) {
    const glm::vec3 d = point - from;
    if (glm::length(d) < 1e-6f) return false;
    const glm::vec3 forward = glm::normalize(d);
    glm::vec3 up(0, 1, 0);
    if (glm::length(glm::cross(up, forward)) < 1e-6f) up = glm::vec3(0, 0, 1);
    const glm::vec3 right = glm::normalize(glm::cross(up, forward));
    out = glm::normalize(glm::quat_cast(glm::mat3(right, glm::cross(forward, right), forward)));
    return true;
}

}  // namespace

float TweenRunner::eased(const Track& t) {
    if (t.duration <= 0.0f) return 1.0f;
    const float x = std::clamp(t.elapsed / t.duration, 0.0f, 1.0f);
    return 1.0f - (1.0f - x) * (1.0f - x);  // ease out
}

void TweenRunner::startRotation(const glm::quat& localTarget, float seconds) {
    mRotate = Track{true, 0.0f, seconds, transform().localRotation(), localTarget, glm::vec3(0.0f)};
    if (seconds <= 0.0f) {
        transform().setLocalRotation(localTarget);
        mRotate.active = false;
    }
}

void TweenRunner::startLookAt(const glm::vec3& worldPoint, float seconds) {
    mLook = Track{true, 0.0f, seconds, transform().rotation(), transform().rotation(), worldPoint};
    if (seconds <= 0.0f) {
        transform().lookAt(worldPoint);
        mLook.active = false;
    }
}

void TweenRunner::cancel() {
    mRotate.active = false;
    mLook.active = false;
}

void TweenRunner::Update() {
    const float dt = runtime().time().deltaTime();  // game time: nothing moves at time scale 0
    if (dt <= 0.0f) return;
    if (mRotate.active) {
        mRotate.elapsed += dt;
        // slerp takes the shorter way round, so 350° to 10° turns through 0°.
        transform().setLocalRotation(glm::slerp(mRotate.from, mRotate.to, eased(mRotate)));
        if (mRotate.elapsed >= mRotate.duration) mRotate.active = false;
    }
    if (mLook.active) {
        mLook.elapsed += dt;
        // The point is fixed; the direction to it is taken afresh as the object moves.
        if (lookRotation(transform().position(), mLook.point, mLook.to)) {
            transform().setRotation(glm::slerp(mLook.from, mLook.to, eased(mLook)));
        }
        if (mLook.elapsed >= mLook.duration) mLook.active = false;
    }
}

}  // namespace engine
