// The drone's two controllers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "air/drone_controller.h"
#include "air/drone_controller_by_me.h"
#include "platform/physics/rigidbody.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene.h"
#include "register_game.h"
#include "support/scene_harness.h"

namespace {

// One frame of this length is meant to hold one physics step, so the expected speeds can be worked
// out by hand.
constexpr float kDroneStep = 0.02f;

class DroneTest : public testing::Test {
protected:
    DroneTest() : harness(game::registerGameComponents) {}

    // The components are pasted behind the collider and must begin with a comma. The frame at the
    // end starts them, so tests act on a running controller.
    void load(const std::string& components, const std::string& rotation = "[0, 0, 0]") {
        harness.loadText(R"({ "objects": [ { "name": "Drone", "position": [0, 5, 0], "rotation": )" + rotation +
                         R"(, "components": [ { "type": "Rigidbody", "fields": { "mass": 2, "useGravity": false, "drag": 0 } },
            { "type": "BoxCollider" } )" +
                         components + R"( ] } ] })");
        harness.runtime().frame(kDroneStep);
    }
    void frame() { harness.runtime().frame(kDroneStep); }
    engine::Rigidbody& body() { return *harness.object("Drone").getComponent<engine::Rigidbody>(); }
    game::dronecontrollerbyme& hold() { return *harness.object("Drone").getComponent<game::dronecontrollerbyme>(); }

    testing_support::SceneHarness harness;
};

// Each axis is the difference of its two buttons: in the second row right and left give 0, up
// alone gives 1 and back alone gives -1.
TEST_F(DroneTest, OpposedButtonsCancelOnEachAxis) {
    load(R"(, { "type": "dronecontrollerbyme" })");
    struct Row {
        bool right, left, up, down, forward, back;
        int x, y, z;
    };
    const std::vector<Row> rows = {
        {true, false, false, false, false, false, 1, 0, 0},
        {true, true, true, false, false, true, 0, 1, -1},
        {false, true, true, true, true, true, -1, 0, 0},
        {false, false, false, true, true, false, 0, -1, 1},
    };
    for (const Row& r : rows) {
        // All six flags are set in each row, so nothing stays pressed from the row before.
        auto& d = hold();
        d.rightPressed = r.right, d.leftPressed = r.left, d.uppressed = r.up;
        d.downpressed = r.down, d.forwardpressed = r.forward, d.backwardpressed = r.back;
        frame();
        EXPECT_EQ(d.dir, r.x);
        EXPECT_EQ(d.dirUpDown, r.y);
        EXPECT_EQ(d.dirforwardbackward, r.z);
    }
}

// A quarter turn to the right makes the drone's forward world +x, so a controller that used world
// axes would move it along z instead.
TEST_F(DroneTest, ForwardIsTheDronesOwnForward) {
    // The change limit of 100 is far above the target speed of 0.02 x 300 = 6, so one step reaches
    // it in full.
    load(R"(, { "type": "dronecontrollerbyme", "fields": { "speed": 300, "maxVelocityChange": 100 } })", "[0, 90, 0]");
    hold().forward_Down();
    frame();
    // Target: forward (world +x when turned right) x dt x speed.
    EXPECT_NEAR(body().velocity().x, kDroneStep * 300.0f, 1e-3);
    EXPECT_NEAR(body().velocity().z, 0.0f, 1e-3);
    hold().forward_Up();
}

// With no button held the target velocity is zero, and each step may remove at most 10.
TEST_F(DroneTest, WithNothingHeldTheDroneComesToAStopByAtMostTheChangeLimit) {
    load(R"(, { "type": "dronecontrollerbyme", "fields": { "maxVelocityChange": 10 } })");
    body().setVelocity({0, 30, 0});
    // From 30 the speed falls to 20, 10 and 0. The second zero shows that the correction ends
    // there and does not push the drone the other way.
    for (float expected : {20.0f, 10.0f, 0.0f, 0.0f}) {
        frame();
        EXPECT_NEAR(body().velocity().y, expected, 1e-3);
    }
}

// Calls each of the six push methods once from rest and compares the velocity after one step and
// after two.
TEST_F(DroneTest, APushIsOneStepOfForceAndSceneStartFreezesTheRotationAndGravity) {
    load(R"(, { "type": "DroneController", "fields": { "speed": 10 } })");
    EXPECT_FALSE(body().useGravity);
    EXPECT_TRUE(engine::hasFlag(body().constraints, engine::RigidbodyConstraints::FreezeRotation));
    auto& push = *harness.object("Drone").getComponent<game::DroneController>();
    struct Row {
        void (game::DroneController::*op)();
        glm::vec3 direction;
    };
    const std::vector<Row> rows = {{&game::DroneController::UPMovUP, {0, 1, 0}},    {&game::DroneController::DownMovUp, {0, -1, 0}},
                                   {&game::DroneController::LeftMovUP, {-1, 0, 0}}, {&game::DroneController::RightMovUp, {1, 0, 0}},
                                   {&game::DroneController::forwardUP, {0, 0, 1}},  {&game::DroneController::ReverseUP, {0, 0, -1}}};
    for (const Row& row : rows) {
        // Removes the previous row's push, so each direction is measured from rest.
        body().setVelocity(glm::vec3(0.0f));
        (push.*row.op)();
        frame();
        const glm::vec3 once = body().velocity();
        // A force of 10 on a mass of 2 for 0.02 s gives 10 / 2 x 0.02 = 0.1 along the row's
        // direction.
        EXPECT_NEAR(glm::length(once - row.direction * (10.0f / 2.0f * kDroneStep)), 0.0f, 1e-4);
        frame();
        // With gravity and drag off, the speed must stay as it was; a force that was still applied
        // would add another 0.1.
        EXPECT_NEAR(glm::length(body().velocity() - once), 0.0f, 1e-5) << "no continuous thrust";
    }
}

}  // namespace
