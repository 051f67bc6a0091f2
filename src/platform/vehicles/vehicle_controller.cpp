/*
 * Builds a Bullet raycast vehicle around the object's Rigidbody and feeds it driver inputs.
 * Enabling the component tries to build it, and each fixed step tries again if it is missing, so a
 * body that turns up late is still picked up. The fixed step then turns the held inputs into
 * engine force, brake and steering, while the frame update only reads the result back to pose the
 * visual wheels. Code that touches the vehicle first checks both it and the body handle, since the
 * chassis can go away on its own.
 */
#include "vehicle_controller.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>
#include <glm/trigonometric.hpp>

#include "platform/object/scene_object.h"
#include "platform/object/transform.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/runtime/runtime.h"
#include "vehicle_raycaster.h"

namespace engine {

namespace {

constexpr int kWheelCount = 4;

// Full engine force up to 90 % of the limit, none at the limit.
float speedLimiter(float speedTowardTravel, float limit) {
    if (limit <= 0.0f) return 0.0f;
    // With a limit of 60, a speed of 57 gives (60 - 57) / 6 = 0.5. Moving against the wanted
    // direction makes the speed negative, which clamps to full force.
    return std::clamp((limit - speedTowardTravel) / (0.1f * limit), 0.0f, 1.0f);
}

bool drives(DriveWheels drive, int wheel) {
    const bool front = wheel < 2;
    // For Rear the inner comparison is false, so it matches the wheels that are not front: 2 and
    // 3.
    return drive == DriveWheels::All || (drive == DriveWheels::Front) == front;
}

}  // namespace

VehicleController::VehicleController() = default;
VehicleController::~VehicleController() = default;

void VehicleController::setInputs(float throttle, float steer, float brake) {
    mInputs.throttle = std::clamp(throttle, -1.0f, 1.0f);
    mInputs.steer = std::clamp(steer, -1.0f, 1.0f);
    mInputs.brake = std::clamp(brake, 0.0f, 1.0f);
}

float VehicleController::forwardSpeedKmh() const { return mVehicle && mBody ? mVehicle->getCurrentSpeedKmHour() : 0.0f; }

int VehicleController::wheelsOnGround() const {
    if (!mVehicle || !mBody) return 0;
    int count = 0;
    for (int i = 0; i < mVehicle->getNumWheels(); ++i) count += mVehicle->getWheelInfo(i).m_raycastInfo.m_isInContact ? 1 : 0;
    return count;
}

std::vector<glm::vec3> VehicleController::wheelCentres() const {
    std::vector<glm::vec3> centres;
    // Fewer than four entries drop the whole list in favour of wheelPositions; entries past the
    // fourth are ignored.
    if (wheels.size() >= kWheelCount) {
        // Visual wheels give their centres relative to the vehicle's own axes.
        for (int i = 0; i < kWheelCount; ++i) {
            const Transform* w = wheels[i].get();
            // An empty handle still adds a centre, so later wheels keep their index.
            centres.push_back(w ? transform().inverseTransformPoint(w->position()) * transform().lossyScale() : glm::vec3(0.0f));
        }
        return centres;
    }
    for (int i = 0; i < kWheelCount; ++i) {
        centres.push_back(i < static_cast<int>(wheelPositions.size()) ? wheelPositions[i] : glm::vec3(0.0f));
    }
    return centres;
}

bool VehicleController::ensureVehicle() {
    if (mVehicle && mBody) return true;
    // With the body handle empty, dropVehicle skips the world's removal and only frees the
    // objects, ready for a rebuild.
    if (mVehicle) dropVehicle();  // the chassis is gone
    PhysicsWorld* world = services().physics;
    Rigidbody* body = gameObject().getComponent<Rigidbody>();
    if (!world || !body) return false;
    mBody = body;
    // Zero or a negative mass leaves the Rigidbody's own mass in place.
    if (mass > 0.0f) body->mass = mass;

    btRaycastVehicle::btVehicleTuning tuning;
    tuning.m_suspensionStiffness = suspensionStiffness;
    tuning.m_suspensionDamping = suspensionDamping;
    tuning.m_suspensionCompression = suspensionDamping;
    tuning.m_frictionSlip = grip;
    // The default 1200 kg allows 60000 N a wheel.
    tuning.m_maxSuspensionForce = std::max(mass, 1.0f) * 50.0f;  // never the limit for the vehicle's own weight
    mRaycaster = std::make_unique<VehicleRaycaster>(world->dynamicsWorld(), body->nativeBody(), [world] { return world->stepCount(); });
    mVehicle = std::make_unique<btRaycastVehicle>(tuning, &body->nativeBody(), mRaycaster.get());
    mVehicle->setCoordinateSystem(0, 1, 2);  // right x, up y, forward z
    const std::vector<glm::vec3> centres = wheelCentres();
    for (int i = 0; i < kWheelCount; ++i) {
        // The suspension hangs from a point above the wheel's resting centre.
        const glm::vec3 connection = centres[i] + glm::vec3(0.0f, suspensionRestLength, 0.0f);
        // The axle points to -x so that positive engine force drives along +z and positive steering
        // turns toward +x.
        btWheelInfo& w = mVehicle->addWheel(toBt(connection), btVector3(0, -1, 0), btVector3(-1, 0, 0), suspensionRestLength, wheelRadius,
                                            tuning, i < 2);
        w.m_wheelsDampingRelaxation = suspensionDamping;
        w.m_wheelsDampingCompression = suspensionDamping;
        // Bullet's tuning struct has no roll influence, so it is set on each wheel.
        w.m_rollInfluence = rollInfluence;
    }
    world->addAction(*body, *mVehicle);
    return true;
}

void VehicleController::dropVehicle() {
    if (mVehicle && mBody) {
        // The world must let go of the action before the vehicle it refers to is freed.
        if (PhysicsWorld* world = services().physics) world->removeAction(*mBody, *mVehicle);
    }
    // The vehicle holds a plain pointer to the raycaster, so it goes first.
    mVehicle.reset();
    mRaycaster.reset();
    mBody.reset();
}

void VehicleController::OnEnable() {
    ensureVehicle();
    if (playerVehicle && services().vehicles) services().vehicles->addVehicle(*this);
}

void VehicleController::OnDisable() {
    // Does not depend on playerVehicle, so clearing that flag while enabled still takes the
    // vehicle off the list here.
    if (services().vehicles) services().vehicles->removeVehicle(*this);
    dropVehicle();
    currentSpeed = 0.0f;
}

void VehicleController::OnDestroy() { dropVehicle(); }

void VehicleController::FixedUpdate() {
    if (!ensureVehicle()) return;
    Rigidbody& body = *mBody;
    if (mass > 0.0f) body.mass = mass;
    // Grip and mass are read again each step, so changes act at once; suspension and wheel sizes
    // are read only when the vehicle is built.
    for (int i = 0; i < kWheelCount; ++i) mVehicle->getWheelInfo(i).m_frictionSlip = grip;

    const float forward = mVehicle->getCurrentSpeedKmHour();
    // Works on a copy, so the mobile inputs added below do not pile up in mInputs from step to
    // step.
    DriverInputs in = mInputs;
    if (VehicleSystem* system = services().vehicles; system && system->activeVehicle() == this) {
        const DriverInputs mobile = system->mobileInputs(forward);
        in.throttle = std::clamp(in.throttle + mobile.throttle, -1.0f, 1.0f);
        in.steer = std::clamp(in.steer + mobile.steer, -1.0f, 1.0f);
        in.brake = std::clamp(in.brake + mobile.brake, 0.0f, 1.0f);
    }
    mApplied = in;

    const float dt = runtime().time().fixedDeltaTime();
    const float target = in.steer * steerAngle;
    // At 180 degrees per second and a 0.02 s step, the wheels turn at most 3.6 degrees a step, so
    // 0 to 30 takes nine steps. A speed of zero or less lifts this limit.
    const float maxTurn = steerSpeed > 0.0f ? steerSpeed * dt : 360.0f;
    mSteer += std::clamp(target - mSteer, -maxTurn, maxTurn);

    float force = 0.0f;
    if (in.brake <= 0.0f) {
        if (in.throttle > 0.0f) force = in.throttle * engineForce * speedLimiter(forward, topSpeed);
        // The negative throttle makes the force negative. While the vehicle still rolls forward,
        // -forward is below zero, so reverse pulls with full force.
        if (in.throttle < 0.0f) force = in.throttle * engineForce * speedLimiter(-forward, reverseSpeed);
    }
    int driven = 0;
    // Gives 2 or 4, so the division below never meets zero.
    for (int i = 0; i < kWheelCount; ++i) driven += drives(driveWheels, i) ? 1 : 0;
    // Bullet's brake is the largest rolling-friction impulse a wheel may take in one step.
    const float brake = (in.brake > 0.0f ? in.brake * brakeForce : (in.throttle == 0.0f ? rollingResistance : 0.0f)) * dt;
    for (int i = 0; i < kWheelCount; ++i) {
        mVehicle->applyEngineForce(drives(driveWheels, i) ? force / static_cast<float>(driven) : 0.0f, i);
        // Every wheel brakes, driven or not. With a 0.02 s step, full brake at 3000 N gives 60 and
        // coasting at 100 N gives 2.
        mVehicle->setBrake(brake, i);
        if (i < 2) mVehicle->setSteeringValue(glm::radians(mSteer), i);
    }
    // Bullet does not simulate a sleeping body, so an input has to wake the chassis to take
    // effect.
    if (in.throttle != 0.0f || in.brake != 0.0f || in.steer != 0.0f) body.wakeUp();
    currentSpeed = std::abs(forward);
}

void VehicleController::Update() {
    if (!mVehicle || !mBody) return;
    currentSpeed = std::abs(mVehicle->getCurrentSpeedKmHour());
    // Visual wheels follow their suspension, steering and spin.
    for (int i = 0; i < kWheelCount && i < static_cast<int>(wheels.size()); ++i) {
        Transform* w = wheels[i].get();
        if (!w) continue;
        // True asks for the interpolated chassis pose, which keeps the wheels in line with a body
        // drawn between physics steps.
        mVehicle->updateWheelTransform(i, true);
        const btTransform& pose = mVehicle->getWheelInfo(i).m_worldTransform;
        w->setPositionAndRotation(toGlm(pose.getOrigin()), toGlm(pose.getRotation()));
    }
}

}  // namespace engine
