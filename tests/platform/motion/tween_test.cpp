// Tweens: the shortest way to local Euler angles, look-at over a duration, game time, replacement.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "platform/motion/tween.h"
#include "platform/object/transform.h"
#include "support/scene_harness.h"

namespace {

// The signed difference a - b of two angles in degrees, in -180..180.
float angleDiff(float a, float b) { return std::remainder(a - b, 360.0f); }

class TweenTest : public testing::Test {
protected:
    TweenTest() { harness.host().setFrameDelta(0.02); }
    engine::Transform& arrow() {
        if (!mArrow) mArrow = &harness.scene().createObject("Arrow").transform();
        return *mArrow;
    }
    testing_support::SceneHarness harness;

private:
    engine::Transform* mArrow = nullptr;
};

// Each pair turns 20 degrees the short way across 0/360; the long way would pass through 180.
TEST_F(TweenTest, RotationToLocalEulerAnglesTakesTheShortWay) {
    const struct {
        glm::vec3 from, to;
        int axis;
    } cases[] = {{{0, 350, 0}, {0, 10, 0}, 1}, {{0, 10, 0}, {0, 350, 0}, 1}, {{355, 180, 0}, {15, 180, 0}, 0}};
    for (const auto& c : cases) {
        arrow().setLocalEulerAngles(c.from);
        engine::tween::rotateLocal(arrow(), c.to, 0.5f);
        float previousGap = 20.0f;
        for (int frame = 0; frame < 30; ++frame) {
            harness.frames(1);
            const float now = arrow().localEulerAngles()[c.axis];
            const float gap = std::abs(angleDiff(c.to[c.axis], now));
            EXPECT_LE(gap, previousGap + 1e-3f) << "moved away from the target at frame " << frame;
            EXPECT_LE(std::abs(angleDiff(now, c.from[c.axis])), 20.0f + 1e-3f) << "left the short arc";
            previousGap = gap;
        }
        EXPECT_NEAR(angleDiff(arrow().localEulerAngles()[c.axis], c.to[c.axis]), 0.0f, 1e-3);
        EXPECT_FALSE(engine::tween::isRunning(arrow()));
    }
}

TEST_F(TweenTest, StandsStillAtTimeScaleZeroAndTakesItsDurationInGameTime) {
    arrow().setLocalEulerAngles({0, 0, 0});
    engine::tween::rotateLocal(arrow(), {0, 90, 0}, 0.5f);
    harness.frames(5);  // 0.1 s of the 0.5 s
    const float partway = arrow().localEulerAngles().y;
    EXPECT_GT(partway, 5.0f);
    EXPECT_LT(partway, 60.0f);
    harness.setTimeScale(0.0f);
    harness.frames(100);
    EXPECT_FLOAT_EQ(arrow().localEulerAngles().y, partway);
    harness.setTimeScale(0.5f);  // the remaining 0.4 s of game time take 0.8 s
    harness.frames(39);
    EXPECT_TRUE(engine::tween::isRunning(arrow()));
    EXPECT_LT(arrow().localEulerAngles().y, 90.0f - 1e-3f);
    harness.frames(1);
    EXPECT_NEAR(arrow().localEulerAngles().y, 90.0f, 1e-3);
}

TEST_F(TweenTest, NewTweenOfTheSameKindReplacesTheRunningOne) {
    arrow().setLocalEulerAngles({0, 0, 0});
    engine::tween::rotateLocal(arrow(), {0, 90, 0}, 1.0f);
    harness.frames(10);
    engine::tween::rotateLocal(arrow(), {0, 300, 0}, 0.5f);  // back past 0, the short way
    harness.frames(60);
    EXPECT_NEAR(angleDiff(arrow().localEulerAngles().y, 300.0f), 0.0f, 1e-3);
}

// The guide arrow starts a 1 s look-at every frame toward a point; it turns smoothly onto it.
TEST_F(TweenTest, LookAtTurnsTowardThePointOverItsDuration) {
    arrow().setPosition({0, 0, 0});
    const glm::vec3 point(10, 0, 0);
    engine::tween::lookAt(arrow(), point, 1.0f);
    harness.frames(25);
    const float halfway = glm::dot(arrow().forward(), glm::vec3(1, 0, 0));
    EXPECT_GT(halfway, 0.3f);
    EXPECT_LT(halfway, 0.99f);
    harness.frames(25);
    EXPECT_NEAR(glm::dot(arrow().forward(), glm::vec3(1, 0, 0)), 1.0f, 1e-4);

    const glm::vec3 behind(-5, 0, -5);
    for (int frame = 0; frame < 200; ++frame) {
        engine::tween::lookAt(arrow(), behind, 1.0f);
        harness.frames(1);
    }
    EXPECT_GT(glm::dot(arrow().forward(), glm::normalize(behind)), 0.999f);
}

}  // namespace
