/*
 * Keeps the raw state of the touch controls and works out throttle, steering and brake from it on
 * request. The setters only store values; mobileInputs reads them afresh on each call, so nothing
 * is queued or smoothed. The vehicle list holds plain pointers that are not owned here, so a
 * vehicle must be removed before it is destroyed.
 */
#include "vehicle_system.h"

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

#include "platform/input/input.h"
#include "vehicle_controller.h"

namespace engine {

namespace {
// Below this forward speed the brake pedal reverses instead of braking.
constexpr float kReverseBelowKmh = 1.0f;
}  // namespace

void VehicleSystem::releaseAll() {
    mAccelerator = mBrake = mLeft = mRight = false;
    mWheelAngle = 0.0f;
}

float VehicleSystem::tiltSteer() const {
    if (!mInput || maxTiltAngle <= 0.0f) return 0.0f;
    // Input::tilt is the device's acceleration in g; x grows as the right side of the screen goes down.
    const float degrees = glm::degrees(std::asin(std::clamp(mInput->tilt().x, -1.0f, 1.0f)));
    // With the default limit of 30 degrees, 0.5 g sideways is asin(0.5) = 30 degrees and gives
    // full lock.
    return std::clamp(degrees / maxTiltAngle, -1.0f, 1.0f);
}

DriverInputs VehicleSystem::mobileInputs(float forwardSpeedKmh) const {
    DriverInputs in;
    if (mAccelerator) in.throttle += 1.0f;
    if (mBrake) {
        if (forwardSpeedKmh > kReverseBelowKmh) {
            in.brake = 1.0f;
        } else {
            // Subtracting lets both pedals cancel out at a standstill: 1 - 1 = 0.
            in.throttle -= 1.0f;
        }
    }
    switch (mMode) {
    case ControlMode::TouchButtons: in.steer = (mRight ? 1.0f : 0.0f) - (mLeft ? 1.0f : 0.0f); break;
    case ControlMode::Tilt: in.steer = tiltSteer(); break;
    case ControlMode::SteeringWheel: in.steer = maxWheelAngle > 0.0f ? std::clamp(mWheelAngle / maxWheelAngle, -1.0f, 1.0f) : 0.0f; break;
    }
    return in;
}

VehicleController* VehicleSystem::activeVehicle() const {
    // A chosen vehicle counts only while it is in the list.
    if (mChosen && std::find(mVehicles.begin(), mVehicles.end(), mChosen) != mVehicles.end()) return mChosen;
    return mVehicles.empty() ? nullptr : mVehicles.back();
}

void VehicleSystem::addVehicle(VehicleController& vehicle) {
    // Adding a vehicle again moves it to the back, making it the newest without a duplicate.
    std::erase(mVehicles, &vehicle);
    mVehicles.push_back(&vehicle);
}

void VehicleSystem::removeVehicle(VehicleController& vehicle) {
    std::erase(mVehicles, &vehicle);
    if (mChosen == &vehicle) mChosen = nullptr;
}

}  // namespace engine
