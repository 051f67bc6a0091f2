#pragma once
// A four-wheel vehicle on Bullet's raycast vehicle: the object's Rigidbody is the chassis, each wheel
// is a suspension ray. Its characteristics come from the prefab: mass, engine force, top speed, grip,
// brake and steering.
//
// Driver inputs are a throttle (-1 reverse .. 1 forward), a steer (-1 left .. 1 right) and a brake
// (0 .. 1). setInputs holds them until changed; the active player vehicle adds the mobile controls'
// inputs (VehicleSystem). Each fixed step turns them into engine force, brake and steering: the
// engine pulls with full force up to 90 % of the top speed and with none at it; braking cuts the
// engine; a vehicle rolling with neither throttle nor brake slows by its rolling resistance.
//
// Wheels, front left, front right, rear left, rear right: the `wheels` transforms (visual wheels the
// controller turns and spins), else `wheelPositions` in the vehicle's own axes. Both give the wheel
// centres at rest.
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/object/component.h"
#include "platform/object/handle.h"
#include "platform/registry/enum_names.h"
#include "vehicle_system.h"

class btRaycastVehicle;

namespace engine {

class Rigidbody;
class VehicleRaycaster;

enum class DriveWheels { Rear = 0, Front = 1, All = 2 };
template <>
struct EnumNames<DriveWheels> {
    static constexpr const char* kType = "drive wheels";
    static constexpr std::pair<DriveWheels, const char*> kNames[] = {
        {DriveWheels::Rear, "rear"}, {DriveWheels::Front, "front"}, {DriveWheels::All, "all"}};
};

class VehicleController : public Component {
public:
    VehicleController();
    ~VehicleController() override;

    // Editor-set (the prefab's characteristics).
    float mass = 1200.0f;              // kg, given to the Rigidbody
    float engineForce = 6000.0f;       // N, shared by the driven wheels
    float topSpeed = 60.0f;            // km/h forward
    float reverseSpeed = 15.0f;        // km/h backward
    float grip = 3.0f;                 // tyre friction: how much sideways and driving force the road takes
    float brakeForce = 3000.0f;        // N per wheel at full brake
    float rollingResistance = 100.0f;  // N per wheel while coasting
    float steerAngle = 30.0f;          // degrees of the front wheels at full lock
    float steerSpeed = 180.0f;         // degrees per second the wheels turn toward the asked angle
    DriveWheels driveWheels = DriveWheels::Rear;
    float cameraScale = 1.0f;  // how much farther and higher the chase camera sits (1: tractor size)
    std::vector<Ref<Transform>> wheels;
    std::vector<glm::vec3> wheelPositions{{-0.8f, 0.0f, 1.3f}, {0.8f, 0.0f, 1.3f}, {-0.8f, 0.0f, -1.3f}, {0.8f, 0.0f, -1.3f}};
    float wheelRadius = 0.35f;
    float suspensionRestLength = 0.25f;
    float suspensionStiffness = 30.0f;
    float suspensionDamping = 4.0f;
    float rollInfluence = 0.1f;
    bool playerVehicle = true;  // may be the active player vehicle

    // State, for the console and the HUD.
    float currentSpeed = 0.0f;  // km/h, always >= 0

    // Holds until changed; each clamped to its range.
    void setInputs(float throttle, float steer, float brake);
    const DriverInputs& inputs() const { return mInputs; }
    // The inputs the last fixed step used (direct plus mobile controls).
    const DriverInputs& appliedInputs() const { return mApplied; }

    float speedKmh() const { return currentSpeed; }
    float forwardSpeedKmh() const;  // negative while reversing
    // The steering angle of the front wheels now, degrees, positive to the right.
    float steeringAngle() const { return mSteer; }
    int wheelsOnGround() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    void Update() override;

private:
    bool ensureVehicle();
    void dropVehicle();
    std::vector<glm::vec3> wheelCentres() const;

    DriverInputs mInputs;
    DriverInputs mApplied;
    float mSteer = 0.0f;
    Ref<Rigidbody> mBody;
    std::unique_ptr<VehicleRaycaster> mRaycaster;
    std::unique_ptr<btRaycastVehicle> mVehicle;
};

}  // namespace engine
