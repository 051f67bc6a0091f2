#include "air/camera_smooth_follow.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>
#include <glm/trigonometric.hpp>

#include "platform/graphics/camera.h"
#include "platform/object/scene_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/collider_outline.h"
#include "platform/physics/rigidbody.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/services.h"
#include "platform/vehicles/chase_framing.h"

namespace game {

namespace {

struct View {
    float distance;
    float height;
    float yaw;  // the view's yawOffset
    float aim;  // the view's aimHeight
};

// cameraChange steps through these, each visibly its own: a low chase level with the helicopter, the
// horizon across the middle; a view from high above, almost straight down, for lining up the lanes;
// a far, high view over the field; and the chase the flown levels open with, which looks a little
// over the helicopter so the horizon stands about a third from the top. After the last it starts
// again.
constexpr std::array<View, 4> kViews{
    {{10.0f, 1.0f, -25.0f, 0.0f}, {2.0f, 17.0f, 0.0f, 0.0f}, {24.0f, 12.0f, -15.0f, 0.0f}, {13.0f, 4.2f, -20.0f, 1.0f}}};

// The helicopter stays inside this band of the picture: between the throttle on the left and the
// arrows and the spray button on the right, clear of the top and the bottom.
constexpr engine::FrameBand kBodyBand{0.32f, 0.8f, 0.75f};
constexpr float kNearestBody = 2.0f;           // metres in front of the camera its nearest point stays
constexpr float kBackOffReturnDamping = 2.0f;  // per second: how quickly it comes back in after backing off
constexpr float kObstacleRadius = 0.5f;        // metres the camera keeps from walls
constexpr float kObstacleReturnDamping = 2.5f;
constexpr float kGroundClearance = 1.0f;  // metres the camera keeps above the ground under it

// The share of the way to its target a damped value moves in one frame.
float dampedShare(float k) { return std::min(1.0f, std::max(0.0f, k)); }

// The difference b - a in degrees, taken the shorter way around (-180 to 180).
float shortestDelta(float a, float b) {
    float d = std::fmod(b - a, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
}

glm::vec3 along(float headingDegrees) {
    const float radians = glm::radians(headingDegrees);
    return {std::sin(radians), 0.0f, std::cos(radians)};
}

// The turn of a camera at `eye` looking at `at`; straight above it a look-at needs an up that is not
// vertical, so it keeps the heading.
glm::quat lookRotation(const glm::vec3& eye, const glm::vec3& at, float headingDegrees) {
    const glm::vec3 forward = at - eye;
    if (glm::length(forward) < 1e-5f) return engine::quatFromEuler({0.0f, headingDegrees, 0.0f});
    const bool overhead = std::abs(forward.x) < 1e-4f && std::abs(forward.z) < 1e-4f;
    const glm::vec3 ahead = glm::normalize(forward);
    const glm::vec3 up = overhead ? along(headingDegrees) : glm::vec3(0.0f, 1.0f, 0.0f);
    // Columns are the camera's right, up and forward axes in world space.
    const glm::vec3 right = glm::normalize(glm::cross(up, ahead));
    return glm::quat_cast(glm::mat3(right, glm::cross(ahead, right), ahead));
}

// The solid colliders of the whole vehicle `o` and what hangs under it (the rotor disc included).
void collectSolids(engine::SceneObject& o, std::vector<engine::Ref<engine::Collider>>& out) {
    for (engine::Collider* c : o.getComponents<engine::Collider>()) {
        if (!c->isTrigger) out.emplace_back(c);
    }
    for (engine::Transform* child : o.transform().children()) collectSolids(child->object(), out);
}

}  // namespace

void CameraSmoothFollow::LateUpdate() {
    engine::Transform* followed = target.get();
    if (!followed) return;
    const float dt = runtime().time().deltaTime();
    const glm::vec3 at = followed->position();
    if (!mStarted) {
        mStarted = true;
        mHeading = transform().eulerAngles().y - yawOffset;
        mHeight = transform().position().y;
    }
    mHeading += shortestDelta(mHeading, followed->eulerAngles().y) * dampedShare(rotationDamping * dt);
    mHeight += (at.y + height - mHeight) * dampedShare(heightDamping * dt);
    const float heading = mHeading + yawOffset;
    glm::vec3 eye = at - distance * along(heading);
    eye.y = mHeight;

    const glm::vec3 aim = at + glm::vec3(0.0f, aimHeight, 0.0f);
    const glm::quat view = lookRotation(eye, aim, heading);
    eye -= view * glm::vec3(0.0f, 0.0f, frameBackOff(*followed, eye, view, dt));
    eye = keepClear(*followed, eye);
    transform().setPositionAndRotation(eye, lookRotation(eye, aim, heading));
}

float CameraSmoothFollow::frameBackOff(engine::Transform& followed, const glm::vec3& eye, const glm::quat& rotation, float dt) {
    // The vehicle's colliders are looked up once for each target it follows; their places every frame.
    if (mSolidsOf.get() != &followed) {
        mSolidsOf = &followed;
        mSolids.clear();
        const engine::Rigidbody* body = followed.object().getComponentInParent<engine::Rigidbody>();
        collectSolids(body ? body->gameObject() : followed.object(), mSolids);
        mCamera = gameObject().getComponent<engine::Camera>();
    }
    mBodyPoints.clear();
    for (const engine::Ref<engine::Collider>& solid : mSolids) {
        const engine::Collider* c = solid.get();
        if (c && c->isActiveAndEnabled()) engine::appendOutline(*c, mBodyPoints);
    }
    float back = 0.0f;
    if (!mBodyPoints.empty()) {
        const engine::Camera* camera = mCamera.get();
        const float fieldOfView = camera ? camera->fieldOfView : 60.0f;
        back = engine::backOffToFrame(mBodyPoints, eye, rotation, fieldOfView, engine::kNarrowestAspect, kBodyBand, kNearestBody);
    }
    // Out at once, so no frame cuts the vehicle; back in smoothly.
    if (back >= mBackOff) {
        mBackOff = back;
    } else {
        mBackOff += (back - mBackOff) * (1.0f - std::exp(-kBackOffReturnDamping * dt));
    }
    return mBackOff;
}

glm::vec3 CameraSmoothFollow::keepClear(const engine::Transform& followed, const glm::vec3& eye) {
    engine::PhysicsWorld* world = services().physics;
    if (!world) return eye;
    const glm::vec3 from = followed.position();
    const engine::Rigidbody* body = followed.object().getComponentInParent<engine::Rigidbody>();
    const float clear = engine::clearShare(*world, from, eye, kObstacleRadius, body ? &body->transform() : &followed);
    if (clear <= mReach) {
        mReach = clear;
    } else {
        mReach += (clear - mReach) * (1.0f - std::exp(-kObstacleReturnDamping * runtime().time().deltaTime()));
    }
    return engine::aboveGround(*world, from + (eye - from) * mReach, from, kGroundClearance);
}

void CameraSmoothFollow::cameraChange() {
    const int view = CameraCounter;
    ++CameraCounter;
    if (view < 0 || view >= static_cast<int>(kViews.size())) return;
    const View& v = kViews[static_cast<std::size_t>(view)];
    distance = v.distance;
    height = v.height;
    yawOffset = v.yaw;
    aimHeight = v.aim;
    if (view == static_cast<int>(kViews.size()) - 1) CameraCounter = 0;
}

}  // namespace game
