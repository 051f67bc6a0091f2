// The global mobile controller mode with each mode's inputs, the active player vehicle, and the
// follow camera's third-person distance, height and pitch.
#include "vehicle_fixture.h"

#include <cmath>

#include <glm/trigonometric.hpp>

#include "platform/input/input.h"
#include "platform/registry/registry.h"
#include "platform/vehicles/control_mode_panels.h"
#include "platform/vehicles/mobile_controls.h"
#include "platform/vehicles/vehicle_camera.h"

namespace vehicles_test {
namespace {

using engine::ControlMode;

// Adds two shortcuts to the flat-ground fixture: the raw device input, and HUD methods called by
// name. Each test builds its own cars, HUD and camera in the harness scene.
class ControlsTest : public VehicleFixture {
protected:
    engine::Input& input() { return *harness.host().services().input; }
    // The method is picked by string at run time, so a name that cannot be called shows up as a
    // failed assertion here. A fatal assertion in a helper leaves only the helper; the calling
    // test carries on.
    void call(engine::Component& c, const std::string& method, engine::MethodArg arg = engine::MethodArg::none()) {
        ASSERT_TRUE(engine::callMethod(c, method, arg, harness.host().log()));
    }
};

// Each mode steers from its own source; the pedals act in every mode.
TEST_F(ControlsTest, EachModeSteersFromItsOwnInput) {
    auto& v = car("Tractor");
    auto& hud = harness.scene().createObject("HUD").addComponent<engine::MobileControls>();
    // 25 frames for the car to drop from its start height and come to rest before the inputs are
    // tried.
    seconds(0.5f);

    const struct {
        ControlMode mode;
        std::function<void()> act;
        float steer;
    } cases[] = {
        {ControlMode::TouchButtons, [&] { call(hud, "rightDown"); }, 1.0f},
        {ControlMode::TouchButtons, [&] { call(hud, "leftDown"); }, -1.0f},
        {ControlMode::Tilt,
         [&] {
             // The level reading (0, 0, -1) rolled by 15 degrees, about (0.26, 0, -0.97), which
             // has to give half steer to the right.
             input().setTilt({std::sin(glm::radians(15.0f)), 0, -std::cos(glm::radians(15.0f))});
         },
         0.5f},
        {ControlMode::Tilt, [&] { call(hud, "rightDown"); }, 0.0f},  // buttons do not steer in tilt mode
        {ControlMode::SteeringWheel, [&] { call(hud, "steeringWheel", engine::MethodArg::ofInt(-90)); }, -0.5f},
    };
    for (const auto& c : cases) {
        system().setControlMode(c.mode);
        // The cases press without ever releasing, so what the previous one held is let go before
        // the next one acts.
        system().releaseAll();
        // Back to level: the 15 degrees of the third case would otherwise still steer 0.5 in the
        // fourth, which expects 0.
        input().setTilt({0, 0, -1});
        c.act();
        call(hud, "acceleratorDown");
        // The inputs reach the vehicle during a frame, so one has to run before appliedInputs is
        // read.
        harness.frames(1);
        EXPECT_NEAR(v.appliedInputs().steer, c.steer, 1e-4) << static_cast<int>(c.mode);
        EXPECT_FLOAT_EQ(v.appliedInputs().throttle, 1.0f);
    }
}

// The HUD shows the steering controls of the current mode, and follows a change of mode while paused.
TEST_F(ControlsTest, PanelsFollowTheControlMode) {
    auto& controls = harness.scene().createObject("Controls");
    auto& left = harness.scene().createObject("Left", &controls);
    auto& wheel = harness.scene().createObject("Wheel", &controls);
    auto& hint = harness.scene().createObject("TiltHint", &controls);
    auto& panels = controls.addComponent<engine::ControlModePanels>();
    panels.touchButtons = {&left};
    panels.steeringWheel = {&wheel};
    panels.tilt = {&hint};
    // Game time stands still from here on, yet frames keep running, so the panels have to switch
    // without any time passing.
    harness.setTimeScale(0.0f);
    const struct {
        ControlMode mode;
        bool left, wheel, hint;
    } cases[] = {
        {ControlMode::TouchButtons, true, false, false},
        {ControlMode::SteeringWheel, false, true, false},
        {ControlMode::Tilt, false, false, true},
    };
    for (const auto& c : cases) {
        system().setControlMode(c.mode);
        harness.frames(1);
        EXPECT_EQ(left.activeSelf(), c.left) << static_cast<int>(c.mode);
        EXPECT_EQ(wheel.activeSelf(), c.wheel) << static_cast<int>(c.mode);
        EXPECT_EQ(hint.activeSelf(), c.hint) << static_cast<int>(c.mode);
    }
}

TEST_F(ControlsTest, BrakePedalBrakesWhileRollingAndReversesWhenStopped) {
    auto& v = car("Tractor");
    auto& hud = harness.scene().createObject("HUD").addComponent<engine::MobileControls>();
    call(hud, "acceleratorDown");
    seconds(2);
    // Let go first, so that the zero throttle below is read with the brake as the only pedal held.
    call(hud, "acceleratorUp");
    call(hud, "brakeDown");
    // After two seconds of throttle the car is still rolling forward one frame later, so the pedal
    // has to act as a brake.
    harness.frames(1);
    EXPECT_FLOAT_EQ(v.appliedInputs().brake, 1.0f);
    EXPECT_FLOAT_EQ(v.appliedInputs().throttle, 0.0f);
    seconds(3);
    // The brake has been held all along without a new press; the same pedal turns into throttle -1
    // once the car has stopped. Forward speed is signed, negative when backing up.
    EXPECT_LT(v.forwardSpeedKmh(), -2.0f);  // stopped, then backed up
    EXPECT_FLOAT_EQ(v.appliedInputs().throttle, -1.0f);

    hud.gameObject().setActive(false);  // a hidden HUD lets go of its pedals
    harness.frames(1);
    EXPECT_FLOAT_EQ(v.appliedInputs().throttle, 0.0f);
}

TEST_F(ControlsTest, ActiveVehicleIsTheOneSwitchedOnLastAndTakesTheConsoleInputs) {
    // The cars stand 10 units apart and are 1.8 wide, so the one that drives off does not touch
    // the other.
    auto& a = car("A", {-5, 0.6f, 0});
    auto& b = car("B", {5, 0.6f, 0});
    EXPECT_EQ(system().activeVehicle(), &b);
    // Switching off the active vehicle hands the role back to the one that is still on.
    b.gameObject().setActive(false);
    EXPECT_EQ(system().activeVehicle(), &a);
    b.gameObject().setActive(true);
    EXPECT_EQ(system().activeVehicle(), &b);
    // An explicit choice replaces the last-switched-on rule, although b is still on.
    system().setActiveVehicle(&a);
    EXPECT_EQ(system().activeVehicle(), &a);

    // What the console's `drive` does.
    system().activeVehicle()->setInputs(1, 0, 0);
    seconds(2);
    EXPECT_GT(a.speedKmh(), 10.0f);
    EXPECT_LT(b.speedKmh(), 0.5f);

    a.gameObject().setActive(false);
    b.gameObject().setActive(false);
    // With no vehicle switched on the result is null, so a caller has to check it before use.
    EXPECT_EQ(system().activeVehicle(), nullptr);
}

// The views the level cycles through: (distance, height, pitch).
TEST_F(ControlsTest, CameraReadsDistanceHeightAndPitchOnItsNextUpdate) {
    auto& v = car("Tractor", {3, 0.6f, 4});
    v.transform().setRotation(engine::quatFromEuler({0, 90, 0}));  // heading +x
    auto& cam = harness.scene().createObject("Camera").addComponent<engine::VehicleCamera>();
    harness.frames(1);

    const struct { float distance, height, pitch; } views[] = {{10, 2, 5}, {0, 12, 90}, {10, 1.63f, 5}, {15, 15, 45}};
    for (const auto& view : views) {
        // The fields are written directly, with no call to tell the camera; the single frame below
        // is all it gets to move there.
        cam.thirdPersonDistance = view.distance;
        cam.thirdPersonHeight = view.height;
        cam.thirdPersonPitch = view.pitch;
        harness.frames(1);
        // Read after the frame, because the car may still be settling and the camera is measured
        // against where it is now.
        const glm::vec3 target = v.transform().position();
        const glm::vec3 heading = glm::normalize(glm::vec3(v.transform().forward().x, 0, v.transform().forward().z));
        // Behind along the heading, then straight up: with distance 10, height 2 and the car near
        // (3, y, 4) heading +x, the camera belongs at (-7, y + 2, 4).
        const glm::vec3 expected = target - heading * view.distance + glm::vec3(0, view.height, 0);
        EXPECT_NEAR(glm::distance(cam.transform().position(), expected), 0.0f, 1e-3) << view.distance;
        // Looking along the vehicle's heading, pitched down by `pitch`.
        const glm::vec3 look = cam.transform().forward();
        EXPECT_NEAR(glm::degrees(std::asin(-look.y)), view.pitch, 0.05f);
        // At a pitch of 90 the view points straight down and has almost no horizontal part to
        // normalize, so its heading is compared only for the flatter views.
        if (view.pitch < 89.0f) {
            EXPECT_GT(glm::dot(glm::normalize(glm::vec3(look.x, 0, look.z)), heading), 0.999f);
        }
    }
}

}  // namespace
}  // namespace vehicles_test
