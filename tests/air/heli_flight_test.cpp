// The flight model, one physics step at a time from a known state.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "air/air_fixture.h"
#include "platform/input/input.h"
#include "platform/object/transform.h"

namespace {

using air_testing::AirFixture;
using air_testing::kStep;

// The engine ceiling the expected values are worked out from. It is not written into the scene
// here, so it has to agree with the MaxEngineForce that helicopterScene() loads.
constexpr float kMax = 100.0f;

class HeliFlightTest : public AirFixture {
protected:
    void SetUp() override { load(air_testing::helicopterScene()); }

    // The state before one step.
    struct State {
        // The defaults give a grounded helicopter with a neutral throttle at half engine, so a row
        // names just what differs from that.
        float throttle = 0.0f;
        bool takenOff = false;
        float engine = 50.0f;
        bool up = false, down = false;
        bool controls = true;
    };
    // Writes the controller's fields directly instead of going through its handlers, and stops the
    // body in a level attitude. Position, `_input`, `_anyInput`, `_curAcceleration` and the left
    // and right flags are not reset and carry over from row to row; a test that depends on them
    // sets them itself after this call.
    void set(const State& s) {
        // A notifying setValue(1) would also schedule the delayed take-off, which could then
        // change `_takeOff` under a later row.
        throttle().setValueWithoutNotify(s.throttle);
        heli()._takeOff = s.takenOff;
        heli().CurEngineForce = s.engine;
        heli().uppressed = s.up;
        heli().downpressed = s.down;
        heli().EnableControls = s.controls;
        body().setVelocity(glm::vec3(0.0f));
        body().setAngularVelocity(glm::vec3(0.0f));
        heli().transform().setRotation(glm::quat(1, 0, 0, 0));
        // Equal positions mean that no height was lost since the previous step. A stale value
        // would count as lost height and add to the climb force.
        heli()._lastPos = heli().transform().position();
    }
    // The angular velocity after one step from level flight turned to `euler` with `forward` held.
    glm::vec3 spinAfterStep(const glm::vec3& euler, bool forward = false) {
        set({0.0f, true, 50.0f});
        // Has to come after set(), which turns the body back to the identity rotation.
        heli().transform().setEulerAngles(euler);
        if (forward)
            heli().ForwardMovementDown();
        else
            heli().ForwardMovementUP();
        step();
        return body().angularVelocity();
    }
};

TEST_F(HeliFlightTest, EngineForceMovesTowardItsTargetsAndStaysWithinItsLimits) {
    struct Row {
        const char* what;
        State before;
        float expected;
    };
    // Changes per step. Per second they are 0.6, 90, 80 and 100; the last three scale with the
    // ceiling, the first does not.
    const float idle = 0.6f * kStep, settle = 0.9f * kMax * kStep, climb = 0.8f * kMax * kStep, fall = kMax * kStep;
    // Settling pulls toward 90 % of the ceiling, so 50 rises and 95 falls at the same 90 per
    // second. The lower ends differ: throttle down from 1 ends at 2, while a neutral throttle lets
    // 0.001 run out to 0. With the controls off a throttle of 1 adds nothing, and 50 falls by 30.6
    // per second.
    const std::vector<Row> rows = {
        {"grounded, hover: only the constant spool-down", {0, false, 50}, 50 - idle},
        {"grounded, throttle up: spools up", {1, false, 50}, 50 - idle + climb},
        {"grounded, throttle down: spools down", {-1, false, 50}, 50 - idle - fall},
        {"throttle down is held at 2 or more", {-1, false, 1}, 2.0f},
        {"airborne below 90 %: settles up", {0, true, 50}, 50 - idle + settle},
        {"airborne above 90 %: settles down", {0, true, 95}, 95 - idle - settle},
        {"one of up and down held: no settling", {0, true, 50, true, false}, 50 - idle},
        {"both held: settling again", {0, true, 50, true, true}, 50 - idle + settle},
        {"controls off: spools down by 0.3 Max more", {1, true, 50, false, false, false}, 50 - idle - 0.3f * kMax * kStep},
        {"never above MaxEngineForce", {1, false, 99.5f}, kMax},
        {"never below 0", {0, false, 0.001f}, 0.0f},
    };
    for (const Row& row : rows) {
        set(row.before);
        step();
        EXPECT_NEAR(heli().CurEngineForce, row.expected, 1e-3) << row.what;
    }
}

TEST_F(HeliFlightTest, ThrottleDownEndsAtMaxEngineForceWhenThatIsBelowTwo) {
    // The hold at 2 and a ceiling of 1 conflict. From 0.5 the force ends at 1, so the ceiling has
    // the last word.
    heli().MaxEngineForce = 1.0f;
    set({-1, false, 0.5f});
    step();
    EXPECT_FLOAT_EQ(heli().CurEngineForce, 1.0f);
}

TEST_F(HeliFlightTest, LiftHoverAndDescentForcesFollowTheThrottleOnlyAfterTakeOff) {
    const float mass = 2.0f;
    struct Row {
        const char* what;
        State before;
        float lostHeight;  // since the previous step
        float force;       // expected vertical force
    };
    // Settling and throttle both act within the step, and the lift uses the force after both: 50
    // plus 169.4 per second.
    const float climbed = 50 - 0.6f * kStep + 0.9f * kMax * kStep + 0.8f * kMax * kStep;
    // Settling still pushes up by 90 while the throttle takes 100, so the force changes by just
    // -10.6 per second.
    const float descending = 50 - 0.6f * kStep + 0.9f * kMax * kStep - kMax * kStep;
    // Hover gives 9.81 x 2 = 19.62 N, which lifts the 2 kg body at 9.81 m/s2. A lost height of
    // 0.01 adds 50 N to a climb force of a little over 200 N. The sums hold no gravity term.
    const std::vector<Row> rows = {
        {"grounded, throttle up: no force yet", {1, false, 50}, 0.0f, 0.0f},
        {"hover: downspeed x mass up", {0, true, 50}, 0.0f, 9.81f * mass},
        {"climb: raised engine force x upspeed", {1, true, 50}, 0.0f, climbed * 4.0f},
        {"climb after losing height: plus lost height x 5000", {1, true, 50}, 0.01f, climbed * 4.0f + 0.01f * 5000.0f},
        {"descent: downspeed x engine force x 0.2 down", {-1, true, 50}, 0.0f, -9.81f * descending * 0.2f},
        {"descent ignores lost height", {-1, true, 50}, 0.01f, -9.81f * descending * 0.2f},
    };
    for (const Row& row : rows) {
        set(row.before);
        // Raising the remembered height above the present one fakes a drop without moving the
        // body. It must follow set(), which makes the two equal.
        heli()._lastPos.y += row.lostHeight;
        step();
        // The body starts at rest, so force / mass x step is its whole vertical speed.
        EXPECT_NEAR(body().velocity().y, row.force / mass * kStep, 2e-3) << row.what;
    }
}

TEST_F(HeliFlightTest, TiltLimitPushesBackFromBothEndsOfTheRange) {
    const float rate = 2.0f * 0.05f;  // TiltSpeed x StabilizationForce x 0.01, per degree
    struct Row {
        const char* what;
        float pitch;
        float expectedAboutRight;  // rad/s about the body's right axis after the step
    };
    // At 0.1 rad/s per degree, a pitch of 25 asks for 2.5 rad/s back, but 335 asks for 33.5,
    // because the raw angle is not turned into 25 degrees nose up. One step then takes a share of
    // kStep of that target.
    const std::vector<Row> rows = {
        // Within the limit the forward input drives the pitch: toward +R x TiltSpeed, then toward
        // zero for the back input (the roll blends toward zero ran before, on a still body).
        {"within: forward input tilts nose down", 10.0f, 2.0f * kStep * (1 - kStep)},
        {"nose down past the limit: pushed back with the angle", 25.0f, -rate * 25.0f * kStep},
        {"nose up past the limit: pushed back with the raw angle above 180", 335.0f, rate * 335.0f * kStep},
    };
    for (const Row& row : rows) {
        // Forward is held in each row, yet past the limit the expected values have no input term:
        // the push back replaces the input instead of adding to it.
        const glm::vec3 w = spinAfterStep({row.pitch, 0.0f, 0.0f}, true);
        EXPECT_NEAR(glm::dot(w, heli().transform().right()), row.expectedAboutRight, 1e-3) << row.what;
    }
}

// Levelling works on the signed angle, unlike the tilt limit: 350 counts as 10 degrees the other
// way and asks for 1.0 rad/s, and 345 of roll asks for 1.5.
TEST_F(HeliFlightTest, WithoutInputsPitchAndRollReturnToLevel) {
    struct Row {
        glm::vec3 euler;
        float aboutRight;
        float aboutForward;
    };
    // Target rate: 0.1 per degree off level, blended by dt.
    const std::vector<Row> rows = {
        {{10, 0, 0}, -1.0f * kStep, 0.0f},
        {{350, 0, 0}, 1.0f * kStep, 0.0f},
        {{0, 0, 15}, 0.0f, -1.5f * kStep},
        {{0, 0, 345}, 0.0f, 1.5f * kStep},
    };
    for (const Row& row : rows) {
        const glm::vec3 w = spinAfterStep(row.euler);
        EXPECT_NEAR(glm::dot(w, heli().transform().right()), row.aboutRight, 2e-3) << row.euler.x << "," << row.euler.z;
        EXPECT_NEAR(glm::dot(w, heli().transform().forward()), row.aboutForward, 2e-3) << row.euler.x << "," << row.euler.z;
    }
}

TEST_F(HeliFlightTest, SpeedIsCappedAfterTakeOffAndHeightAlways) {
    heli().downspeed = 0.0f;  // no hover force in the way
    set({0, true, 50});
    // Set after set(), which zeroes the velocity, and above 12 so that the cap has something to
    // cut.
    body().setVelocity({0, 0, 20});
    step();
    // Capped at 12, then the drift damping (no stick input) takes 0.2 x dt of it.
    EXPECT_NEAR(glm::length(body().velocity()), 12.0f * (1 - 0.2f * kStep), 1e-3);

    set({0, false, 0});
    // On the ground with the engine at 0 there is no lift, so the height limit is the sole
    // vertical push: 3 units too high gives 3 m/s2 down.
    heli().MaxHeight = 7.0f;  // the helicopter is at 10: 3 too high
    step();
    EXPECT_NEAR(body().velocity().y, -3.0f * kStep, 1e-4) << "grounded too";
}

TEST_F(HeliFlightTest, LeftAndRightPushSidewaysAndBothTogetherKeepTheYawDamping) {
    heli().downspeed = 0.0f;
    struct Row {
        bool right, left;
        float sideways;  // m/s after the step
        float yaw;       // of a yaw rate of 1 rad/s
    };
    // A yaw rate of 1 rad/s loses 5 x dt to the damping. One side button alone suspends it; both
    // together cancel the sideways push and bring it back.
    const float damped = 1.0f - 5.0f * kStep;  // StabilizationForce x dt
    const std::vector<Row> rows = {
        {true, false, 15.0f * kStep, 1.0f},
        {false, true, -15.0f * kStep, 1.0f},
        {true, true, 0.0f, damped},
        {false, false, 0.0f, damped},
    };
    for (const Row& row : rows) {
        set({0, true, 50});
        // Marks an input as held, which keeps the drift damping from shaving the sideways speed.
        // set() does not touch this flag.
        heli()._anyInput = true;
        body().setAngularVelocity({0, 1, 0});
        heli().rightPressed = row.right;
        heli().leftPressed = row.left;
        step();
        EXPECT_NEAR(body().velocity().x, row.sideways, 1e-3) << row.right << row.left;
        // The roll and pitch blends pull the whole vector toward zero four times by dt as well.
        EXPECT_NEAR(body().angularVelocity().y, row.yaw * std::pow(1 - kStep, 4.0f), 2e-3) << row.right << row.left;
    }
    EXPECT_FLOAT_EQ(heli().speedofleftright, 15.0f);
}

TEST_F(HeliFlightTest, RollingNearNinetyDegreesDipsTheTiltFactor) {
    for (float roll : {90.0f, 270.0f}) {
        set({0, true, 50});
        // Written for each roll because set() leaves it alone; the second roll would otherwise
        // start from the value the first one lowered.
        heli()._curAcceleration = 3.0f;
        heli().transform().setEulerAngles({0, 0, roll});
        step();
        EXPECT_NEAR(heli()._curAcceleration, 3.0f - 8.0f * kStep, 1e-4) << roll;
    }
}

TEST_F(HeliFlightTest, TakeOffComesOneSecondOfGameTimeAfterTheFirstThrottleMoveUp) {
    harness.host().services().input->setAxis("Mouse X", 0.0f);
    throttle().setValue(-1.0f);  // down: schedules nothing
    harness.seconds(0.5);
    // The second starts counting here: 0.3 + 0.3 + 0.38 = 0.98 s is still too early, and 0.04 more
    // makes 1.02 s.
    throttle().setValue(1.0f);
    harness.seconds(0.3);
    // Going back to neutral does not cancel the pending take-off.
    throttle().setValue(0.0f);
    harness.seconds(0.3);
    throttle().setValue(1.0f);  // again: another call, harmless
    harness.seconds(0.38);
    EXPECT_FALSE(heli()._takeOff);
    harness.seconds(0.04);
    EXPECT_TRUE(heli()._takeOff);
    // The second move up came 0.6 s after the first, so its own call falls due at 1.6 s. This wait
    // runs to 2.02 s and takes it in.
    harness.seconds(1.0);
    EXPECT_TRUE(heli()._takeOff);
}

TEST_F(HeliFlightTest, MouseAxesWriteTheTiltInputsAndTheButtonsOwnThePitch) {
    heli().MouseControl = true;
    engine::Input& input = *harness.host().services().input;
    struct Row {
        float mouseX;
        float right, left;
    };
    // The order of the rows matters, since each builds on the entries the last one left. -0.7 is
    // stored as a positive 0.7 on the left while the right keeps 0.5. A size of exactly 2 already
    // counts as too fast, and 0 clears both entries.
    const std::vector<Row> rows = {
        {0.5f, 0.5f, 0.0f},  {-0.7f, 0.5f, 0.7f},  // the other entry keeps its last value
        {2.5f, 0.5f, 0.7f},                        // a fast drag changes nothing
        {-2.0f, 0.5f, 0.7f}, {0.0f, 0.0f, 0.0f},
    };
    for (const Row& row : rows) {
        input.setAxis("Mouse X", row.mouseX);
        step();
        EXPECT_FLOAT_EQ(heli()._input[0], row.right) << row.mouseX;
        EXPECT_FLOAT_EQ(heli()._input[1], row.left) << row.mouseX;
    }
    // The button sets entry 2 to 1, and the Mouse Y value that follows changes neither entry 2 nor
    // entry 3.
    heli().ForwardMovementDown();
    input.setAxis("Mouse Y", -0.5f);
    step();
    EXPECT_FLOAT_EQ(heli()._input[2], 1.0f);
    EXPECT_FLOAT_EQ(heli()._input[3], 0.0f);
    EXPECT_TRUE(heli()._anyInput) << "Mouse Y counts toward any input";
}

// Built on the plain fixture because the scene has to lack the pivot and the slider that
// helicopterScene() brings.
TEST_F(AirFixture, MissingPivotSliderAndBadEngineCeilingAreLoggedAndTheRestFlies) {
    load(R"({ "objects": [ { "name": "Heli", "components": [
        { "type": "Rigidbody", "fields": { "useGravity": false } },
        { "type": "HeliController", "fields": { "MaxEngineForce": 0, "downspeed": 1 } } ] } ] })");
    EXPECT_TRUE(logged("no child 'HeliPivot'"));
    EXPECT_TRUE(logged("no throttle slider"));
    EXPECT_TRUE(logged("MaxEngineForce 0.000000 is not above 0; using 1"));
    EXPECT_FLOAT_EQ(heli().MaxEngineForce, 1.0f);
    // Without a slider nothing schedules the take-off, so it is called directly; the hover force
    // needs it.
    heli().TakeOffVoid();
    heli().CurEngineForce = 0.5f;
    step();
    EXPECT_TRUE(std::isfinite(heli().GetEngineForceValue()));
    EXPECT_GT(body().velocity().y, 0.0f) << "the hover force still acts";
}

TEST_F(HeliFlightTest, PivotFollowsThePositionAndKeepsOnlyTheHeading) {
    heli().transform().setEulerAngles({15, 40, 10});
    for (int i = 0; i < 30; ++i) step();
    engine::Transform& pivot = object("Heli/HeliPivot").transform();
    EXPECT_NEAR(glm::length(pivot.position() - heli().transform().position()), 0.0f, 1e-4);
    const glm::vec3 e = pivot.eulerAngles();
    // Shifts the angle into a range around zero, so that 359.9995 reads as -0.0005 and not as a
    // full turn away from level.
    EXPECT_NEAR(std::fmod(e.x + 180.0f, 360.0f) - 180.0f, 0.0f, 1e-3);
    EXPECT_NEAR(std::fmod(e.z + 180.0f, 360.0f) - 180.0f, 0.0f, 1e-3);
}

}  // namespace
