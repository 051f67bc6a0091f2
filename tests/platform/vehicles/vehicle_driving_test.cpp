// A vehicle on flat ground accelerates, steers, brakes and reverses, and reports its speed in km/h.
#include "vehicle_fixture.h"

#include <cmath>

namespace vehicles_test {
namespace {

class DrivingTest : public VehicleFixture {};

TEST_F(DrivingTest, AcceleratesToItsTopSpeedAndReportsKmh) {
    auto& v = car("Tractor");
    // Set on the finished component before the first frame runs; the limits at the end of the test
    // are built around this 40.
    v.topSpeed = 40.0f;
    seconds(1);  // settle on the suspension
    EXPECT_EQ(v.wheelsOnGround(), 4);
    EXPECT_LT(v.speedKmh(), 0.5f);

    v.setInputs(1, 0, 0);
    seconds(1);
    const float afterOne = v.speedKmh();
    seconds(1);
    EXPECT_GT(afterOne, 10.0f);
    EXPECT_GT(v.speedKmh(), afterOne + 5.0f);
    const auto* rb = v.gameObject().getComponent<engine::Rigidbody>();
    // Velocity is in metres per second, so 10 m/s has to read as 36 km/h.
    EXPECT_NEAR(v.speedKmh(), glm::length(rb->velocity()) * 3.6f, 0.5f);
    EXPECT_GT(v.transform().position().z, 5.0f);  // forward is +z
    EXPECT_NEAR(v.transform().position().x, 0.0f, 0.05f);

    seconds(10);
    // Twelve seconds of full throttle in all: the speed has to come within a tenth of the 40 km/h
    // limit and may pass it by half a km/h.
    EXPECT_GT(v.speedKmh(), 36.0f);
    EXPECT_LE(v.speedKmh(), 40.5f);
    EXPECT_GT(v.forwardSpeedKmh(), 0.0f);
}

TEST_F(DrivingTest, SteersRightForPositiveSteerAndStaysUpright) {
    auto& v = car("Tractor");
    v.setInputs(1, 0, 0);
    seconds(2);
    v.setInputs(0.5f, 1, 0);
    seconds(1.5f);
    const glm::vec3 forward = v.transform().forward();
    EXPECT_GT(forward.x, 0.5f);  // turned toward +x
    EXPECT_GT(v.transform().position().x, 1.0f);
    // An up.y of 0.95 allows a lean of about 18 degrees.
    EXPECT_GT(v.transform().up().y, 0.95f);
    // At full steer the wheels reach the whole of steerAngle, with a positive angle to the right.
    EXPECT_NEAR(v.steeringAngle(), v.steerAngle, 1e-3);

    v.setInputs(0.5f, -1, 0);  // and back to the left
    seconds(3);
    // Compared with the heading saved after the right turn, so the car only has to have swung
    // back, not to point left.
    EXPECT_LT(v.transform().forward().x, forward.x - 0.3f);
}

TEST_F(DrivingTest, BrakesToAStandstillAndReversesBelowItsReverseSpeed) {
    auto& v = car("Tractor");
    v.setInputs(1, 0, 0);
    seconds(3);
    ASSERT_GT(v.speedKmh(), 25.0f);
    v.setInputs(1, 0, 1);  // the brake wins over the throttle
    seconds(2);
    EXPECT_LT(v.speedKmh(), 1.0f);
    const float stoppedAt = v.transform().position().z;

    v.setInputs(-1, 0, 0);
    seconds(4);
    EXPECT_LT(v.forwardSpeedKmh(), -5.0f);
    // speedKmh has no sign, so it can be held against reverseSpeed directly even though the car
    // moves backwards.
    EXPECT_LE(v.speedKmh(), v.reverseSpeed + 0.5f);
    EXPECT_LT(v.transform().position().z, stoppedAt - 3.0f);

    v.setInputs(0, 0, 0);  // coasting: rolling resistance slows it
    const float coasting = v.speedKmh();
    seconds(2);
    EXPECT_LT(v.speedKmh(), coasting - 1.0f);
}

TEST_F(DrivingTest, PrefabCharacteristicsChangeTheDrive) {
    auto& light = car("Light", {-10, 0.6f, 0});
    auto& heavy = car("Heavy", {10, 0.6f, 0});
    // Changed after the component was added but before any frame; the last check shows that the
    // Rigidbody ends up with it.
    heavy.mass = 4000.0f;
    heavy.playerVehicle = false;
    for (auto* v : {&light, &heavy}) v->setInputs(1, 0, 0);
    seconds(2);
    EXPECT_GT(light.speedKmh(), heavy.speedKmh() * 2.0f);
    EXPECT_FLOAT_EQ(heavy.gameObject().getComponent<engine::Rigidbody>()->mass, 4000.0f);
}

}  // namespace
}  // namespace vehicles_test
