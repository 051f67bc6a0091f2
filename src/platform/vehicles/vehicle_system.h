#pragma once
// The vehicle package's global state (services.vehicles): the mobile controller mode, the inputs of
// each mode, and the active player vehicle. It outlives scenes, so the mode chosen in the main menu
// holds in the level.
//
// The accelerator and brake pedals work in every mode; the mode decides where steering comes from:
//   touch buttons   the left and right buttons;
//   tilt            the device tilt (Input::tilt, which the desktop host feeds from keys or an axis);
//   steering wheel  the on-screen wheel's angle.
// These inputs drive the active vehicle on top of the inputs set on it directly (the console's
// `drive`): the two are added and clamped to -1..1.
#include <vector>

namespace engine {

class Input;
class VehicleController;

enum class ControlMode { TouchButtons = 0, Tilt = 1, SteeringWheel = 2 };

struct DriverInputs {
    float throttle = 0.0f;  // -1 (full reverse) .. 1 (full forward)
    float steer = 0.0f;     // -1 (full left) .. 1 (full right)
    float brake = 0.0f;     // 0 .. 1
};

class VehicleSystem {
public:
    explicit VehicleSystem(const Input* input = nullptr) : mInput(input) {}

    ControlMode controlMode() const { return mMode; }
    void setControlMode(ControlMode mode) { mMode = mode; }

    // Touch controls, pressed and released like buttons.
    void setAccelerator(bool pressed) { mAccelerator = pressed; }
    void setBrake(bool pressed) { mBrake = pressed; }
    void setLeft(bool pressed) { mLeft = pressed; }
    void setRight(bool pressed) { mRight = pressed; }
    void releaseAll();
    // The on-screen steering wheel, degrees, positive to the right; full lock at `maxWheelAngle`.
    void setWheelAngle(float degrees) { mWheelAngle = degrees; }
    float wheelAngle() const { return mWheelAngle; }
    float maxWheelAngle = 180.0f;
    // Tilting the device this many degrees (right side down steers right) gives full lock.
    float maxTiltAngle = 30.0f;
    float tiltSteer() const;

    // What the touch controls ask of a vehicle moving at `forwardSpeedKmh`: the brake pedal brakes
    // while the vehicle rolls forward and reverses once it has (nearly) stopped.
    DriverInputs mobileInputs(float forwardSpeedKmh) const;

    // The vehicle the player drives: the one set here, else the player vehicle switched on last.
    VehicleController* activeVehicle() const;
    void setActiveVehicle(VehicleController* vehicle) { mChosen = vehicle; }

    // Vehicle internals: player vehicles join while switched on.
    void addVehicle(VehicleController& vehicle);
    void removeVehicle(VehicleController& vehicle);
    const std::vector<VehicleController*>& vehicles() const { return mVehicles; }

private:
    const Input* mInput;
    ControlMode mMode = ControlMode::TouchButtons;
    bool mAccelerator = false;
    bool mBrake = false;
    bool mLeft = false;
    bool mRight = false;
    float mWheelAngle = 0.0f;
    VehicleController* mChosen = nullptr;
    std::vector<VehicleController*> mVehicles;  // switched-on player vehicles, oldest first
};

}  // namespace engine
