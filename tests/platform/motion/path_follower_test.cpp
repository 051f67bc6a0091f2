// The path-follow mover: walking waypoints at a speed, pause with no time limit, resume, loops.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "platform/motion/path_follower.h"
#include "platform/object/transform.h"
#include "support/scene_harness.h"

namespace {

class PathFollowerTest : public testing::Test {
protected:
    PathFollowerTest() { harness.host().setFrameDelta(0.02); }
    engine::PathFollower& animal(std::vector<glm::vec3> points, engine::PathLoop loop) {
        auto& o = harness.scene().createObject("Cow");
        o.transform().setPosition(points.front());
        auto& mover = o.addComponent<engine::PathFollower>();
        mover.points = std::move(points);
        mover.speed = 2.0f;
        mover.loop = loop;
        mover.turnSpeed = 0.0f;
        return mover;
    }
    testing_support::SceneHarness harness;
};

TEST_F(PathFollowerTest, WalksAtItsSpeedFacingTheWayItGoes) {
    auto& cow = animal({{0, 0, 0}, {4, 0, 0}, {4, 0, 4}}, engine::PathLoop::Once);
    harness.frames(50);  // one second: every frame updates, the first included
    EXPECT_NEAR(glm::distance(cow.transform().position(), glm::vec3(2, 0, 0)), 0.0f, 1e-3);
    EXPECT_NEAR(cow.transform().eulerAngles().y, 90.0f, 1e-2);  // facing +x
    harness.frames(160);                                        // 3 more seconds would do; it stops at the last waypoint
    EXPECT_TRUE(cow.finished());
    EXPECT_NEAR(glm::distance(cow.transform().position(), glm::vec3(4, 0, 4)), 0.0f, 1e-3);
    EXPECT_NEAR(cow.transform().eulerAngles().y, 0.0f, 1e-2);  // facing +z on the last leg
}

TEST_F(PathFollowerTest, PausesWithNoTimeLimitAndResumesWhereItStopped) {
    auto& cow = animal({{0, 0, 0}, {10, 0, 0}}, engine::PathLoop::Once);
    harness.frames(25);
    cow.pause();
    const glm::vec3 stopped = cow.transform().position();
    EXPECT_GT(stopped.x, 0.5f);
    harness.frames(3000);  // a minute: a pause does not run out
    EXPECT_EQ(cow.transform().position(), stopped);
    EXPECT_TRUE(cow.isPaused());
    cow.resume();
    harness.frames(25);
    EXPECT_NEAR(cow.transform().position().x, stopped.x + 1.0f, 1e-3);
}

// Around a triangle of legs 2, 2 and 2.83 m, 5 m of walking ends on the way home or on the way back.
TEST_F(PathFollowerTest, LoopsGoRoundOrTurnBack) {
    const std::vector<glm::vec3> triangle{{0, 0, 0}, {2, 0, 0}, {2, 0, 2}};
    auto& round = animal(triangle, engine::PathLoop::Loop);
    auto& back = animal(triangle, engine::PathLoop::PingPong);
    harness.frames(125);
    const float along = 1.0f / std::sqrt(2.0f);
    EXPECT_NEAR(glm::distance(round.transform().position(), glm::vec3(2 - along, 0, 2 - along)), 0.0f, 1e-3);
    EXPECT_NEAR(glm::distance(back.transform().position(), glm::vec3(2, 0, 1)), 0.0f, 1e-3);
    EXPECT_NEAR(back.transform().eulerAngles().y, 180.0f, 1e-2);  // walking back along -z
}

}  // namespace
