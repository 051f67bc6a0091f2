// The follow camera: its four views and how it follows.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>

#include "air/camera_smooth_follow.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene.h"
#include "register_game.h"
#include "support/scene_harness.h"

namespace {

class CameraSmoothFollowTest : public testing::Test {
protected:
    // Runs one frame so that the camera component has started and resolved its target before a
    // test changes it.
    CameraSmoothFollowTest() : harness(game::registerGameComponents) {
        harness.loadText(R"({ "objects": [
          { "name": "Target", "position": [3, 2, 7] },
          { "name": "Camera", "position": [0, 10, -20], "components": [ { "type": "CameraSmoothFollow", "fields": { "target": "Target" } } ] } ] })");
        harness.frames(1);
    }
    game::CameraSmoothFollow& follow() { return *harness.object("Camera").getComponent<game::CameraSmoothFollow>(); }
    engine::Transform& camera() { return harness.object("Camera").transform(); }
    engine::Transform& target() { return harness.object("Target").transform(); }

    testing_support::SceneHarness harness;
};

// Five presses from the initial counter give the four views and then the first again, which leaves
// the counter at 1.
TEST_F(CameraSmoothFollowTest, TheViewButtonStepsThroughFourViewsAndWraps) {
    const std::vector<std::pair<float, float>> views = {{5, 0}, {0, 5}, {10, 5}, {5.4f, 2}, {5, 0}};
    for (const auto& [distance, height] : views) {
        follow().cameraChange();
        EXPECT_FLOAT_EQ(follow().distance, distance);
        EXPECT_FLOAT_EQ(follow().height, height);
    }
    EXPECT_EQ(follow().CameraCounter, 1);
    // A counter beyond the last view selects nothing, yet the press still counts it up, from 5 to
    // 6.
    follow().CameraCounter = 5;
    follow().cameraChange();
    EXPECT_FLOAT_EQ(follow().distance, 5.0f) << "a counter above 3 changes nothing";
    EXPECT_EQ(follow().CameraCounter, 6);
}

TEST_F(CameraSmoothFollowTest, SettlesBehindAndAboveAndLooksAtTheTarget) {
    struct Row {
        float distance, height;
    };
    for (const Row& row : std::vector<Row>{{5, 0}, {10, 5}, {0, 5}}) {
        follow().distance = row.distance;
        follow().height = row.height;
        // The camera eases toward its place, so it gets 5 s to settle before its position is
        // compared.
        harness.seconds(5.0);
        // The target is not rotated, so behind it means toward -z: for distance 5 and height 0 the
        // target at (3, 2, 7) puts the camera at (3, 2, 2).
        const glm::vec3 expected = target().position() + glm::vec3(0, row.height, -row.distance);
        EXPECT_NEAR(glm::length(camera().position() - expected), 0.0f, 1e-2) << row.distance << "," << row.height;
        // The dot product of two unit vectors is 1 only when they point the same way.
        const glm::vec3 toTarget = glm::normalize(target().position() - camera().position());
        EXPECT_NEAR(glm::dot(camera().forward(), toTarget), 1.0f, 1e-3) << row.distance << "," << row.height;
    }
}

TEST_F(CameraSmoothFollowTest, TurnsTheShortWayAroundAndStaysPutWithoutATarget) {
    // Settles at heading 0 first, so the single frame below shows the turn alone.
    harness.seconds(5.0);
    target().setEulerAngles({0, 350, 0});
    harness.frames(1);
    const float dt = 1.0f / 60.0f;
    float heading = camera().eulerAngles().y;
    // Angles read back from 0 to 360, so a small left turn of 0.5 degrees appears as 359.5 and is
    // brought to -0.5.
    if (heading > 180.0f) heading -= 360.0f;
    // One frame covers 10 x 3 / 60 = 0.5 degrees; the long way round would give +17.5.
    EXPECT_NEAR(heading, -10.0f * 3.0f * dt, 0.05f) << "toward -10, not +350";

    // Clears only the component's reference; the object stays and is moved to show that the camera
    // no longer follows.
    follow().target = nullptr;
    const glm::vec3 before = camera().position();
    target().setPosition({40, 0, 40});
    harness.frames(10);
    EXPECT_NEAR(glm::length(camera().position() - before), 0.0f, 1e-5);
}

}  // namespace
