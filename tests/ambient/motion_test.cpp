// The small motions, each one step from a known state: spins on scaled or unscaled time about own or
// world axes, per-frame turns, circling a target, and texture scrolling with the game clock.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "ambient/ro.h"
#include "ambient/scrollall.h"
#include "ambient_fixture.h"
#include "platform/assets/assets.h"
#include "platform/core/log.h"
#include "platform/graphics/material.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/object/transform.h"
#include "platform/registry/type_info.h"

namespace {

class MotionTest : public ambient_testing::AmbientFixture {
protected:
    engine::Transform& place(const std::string& components, const std::string& extra = "") {
        harness.loadText(R"({"objects": [{"name": "Prop", "rotation": [0, 0, 90], "components": [)" + components + "]}" + extra + "]}");
        return harness.object("Prop").transform();
    }
    // The angle in degrees between two rotations.
    static float apart(const glm::quat& a, const glm::quat& b) {
        return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
    }
};

// The prop starts rolled 90 degrees about z, so a spin about its own y differs from one about the
// world's y.
TEST_F(MotionTest, RoSpinsOnUnscaledTimeWhenLocalOrAskedAndOnGameTimeOtherwise) {
    struct Case {
        bool local;
        bool unscaled;
        float timeScale;
        float degrees;  // turned in one frame of 0.1 s at 90 degrees per second
    };
    const Case cases[] = {
        {false, false, 1, 9}, {false, false, 0, 0},  {false, false, 0.5f, 4.5f}, {false, true, 0, 9},
        {true, false, 0, 9},  {true, true, 0.5f, 9}, {true, false, 1, 9},
    };
    const glm::quat start = engine::quatFromEuler({0, 0, 90});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "local " << c.local << ", unscaled " << c.unscaled << ", scale " << c.timeScale);
        engine::Transform& t = place(R"({"type": "Ro", "fields": {"rot_speed_y": 90, "local": )" + std::string(c.local ? "true" : "false") +
                                     R"(, "useUnscaledTime": )" + (c.unscaled ? "true" : "false") + "}}");
        harness.host().setFrameDelta(0.1);
        harness.setTimeScale(c.timeScale);
        harness.frames(1);
        const glm::quat turn = glm::angleAxis(glm::radians(c.degrees), glm::vec3(0, 1, 0));
        const glm::quat expected = c.local ? start * turn : turn * start;
        EXPECT_LT(apart(t.localRotation(), expected), 1e-2f);
    }
}

// Per-frame steps: the same number of frames turns as far at 10 fps as at 100 fps.
TEST_F(MotionTest, PerFrameTurnsIgnoreTheFrameTime) {
    struct Case {
        std::string component;
        glm::vec3 axis;
        float perFrame;
    };
    const Case cases[] = {
        {R"({"type": "RoataionScript", "fields": {"y": 3}})", {0, 1, 0}, 3},
        {R"({"type": "RoataionScript", "fields": {"x": 2}})", {1, 0, 0}, 2},
        {R"({"type": "RotationAllAxis", "fields": {"yAxis": 1, "speed": 2.5}})", {0, 1, 0}, 2.5f},
        {R"({"type": "RotationAllAxis", "fields": {"zAxis": 2, "speed": 1.5}})", {0, 0, 1}, 3},
    };
    const glm::quat start = engine::quatFromEuler({0, 0, 90});
    for (const Case& c : cases) {
        for (const double delta : {0.1, 0.01}) {
            SCOPED_TRACE(c.component + " at " + std::to_string(delta));
            engine::Transform& t = place(c.component);
            harness.host().setFrameDelta(delta);
            harness.frames(10);
            const glm::quat expected = start * glm::angleAxis(glm::radians(10 * c.perFrame), c.axis);
            EXPECT_LT(apart(t.localRotation(), expected), 1e-2f);
        }
    }
}

// Facing the target and stepping right at 5 m/s keeps it going round at about its starting distance.
TEST_F(MotionTest, RotatearroundCirclesItsTarget) {
    engine::Transform& bird =
        place(R"({"type": "rotatearround", "fields": {"tractorpos": "Silo"}})", R"(, {"name": "Silo", "position": [0, 0, 10]})");
    bird.setLocalRotation(glm::quat(1, 0, 0, 0));
    harness.host().setFrameDelta(0.1);
    harness.frames(1);
    EXPECT_NEAR(bird.position().x, 0.5f, 1e-4);  // faced +z, so right is +x
    EXPECT_NEAR(bird.position().z, 0.0f, 1e-4);
    harness.host().setFrameDelta(1.0 / 60.0);
    float nearest = 100, farthest = 0, leastX = 0, mostX = 0;
    for (int i = 0; i < 800; ++i) {  // 13 s at 5 m/s is once round a circle of 10 m
        harness.frames(1);
        const float r = glm::length(bird.position() - glm::vec3(0, 0, 10));
        nearest = std::min(nearest, r);
        farthest = std::max(farthest, r);
        leastX = std::min(leastX, bird.position().x);
        mostX = std::max(mostX, bird.position().x);
    }
    EXPECT_GT(nearest, 9.9f);
    EXPECT_LT(farthest, 10.5f);
    EXPECT_LT(leastX, -9.5f);
    EXPECT_GT(mostX, 9.5f);
    harness.setTimeScale(0);
    const glm::vec3 held = bird.position();
    harness.frames(30);
    EXPECT_LT(glm::length(bird.position() - held), 1e-4f);
}

TEST_F(MotionTest, ScrollallScrollsItsRenderersWithTheGameClockAtItsFixedSpeed) {
    harness.host().assets().add<engine::Material>("Water");
    harness.loadText(R"({"objects": [
        {"name": "Stream", "components": [{"type": "scrollall", "fields": {"scrollSpeed": 2, "lengthofrend": 9,
            "quadRenderer": ["A", "B"]}}]},
        {"name": "A", "components": [{"type": "MeshRenderer", "fields": {"material": "Water"}}]},
        {"name": "B", "components": [{"type": "MeshRenderer", "fields": {"material": "Water"}}]},
        {"name": "C", "components": [{"type": "MeshRenderer", "fields": {"material": "Water"}}]}]})");
    harness.host().setFrameDelta(0.1);
    harness.frames(10);
    auto& scroll = component<game::scrollall>("Stream");
    EXPECT_EQ(scroll.scrollSpeed, 15.5f);  // set again at scene start
    EXPECT_EQ(scroll.lengthofrend, 2);
    const double clock = harness.time().gameClock();
    for (const char* name : {"A", "B"}) {
        const auto& m = component<engine::MeshRenderer>(name).material();
        EXPECT_EQ(m.mainTextureOffset.x, 0.0f);
        EXPECT_NEAR(m.mainTextureOffset.y, clock * 15.5, 1e-3);
    }
    // Its own material each: the shared one, and the renderer it does not list, keep theirs.
    EXPECT_EQ(harness.host().assets().get<engine::Material>("Water")->mainTextureOffset.y, 0.0f);
    EXPECT_EQ(component<engine::MeshRenderer>("C").drawMaterial()->mainTextureOffset.y, 0.0f);
    harness.setTimeScale(0);
    harness.frames(10);
    EXPECT_NEAR(component<engine::MeshRenderer>("A").material().mainTextureOffset.y, clock * 15.5, 1e-3);
}

// Components the game's scenes carry only as markers, with no fields and no behaviour, are known to
// the loader like any other: a scene file may place each of them.
TEST_F(MotionTest, EveryMarkerComponentCanBePlacedByAScene) {
    for (const char* type : {"DoUpdown", "Problem", "Tutorial2", "drawtexture", "RespawnPanelCode"}) {
        SCOPED_TRACE(type);
        EXPECT_NE(harness.host().registry().find(type), nullptr) << "not registered";
        const std::string scene = std::string(R"({"objects": [{"name": "Marked", "components": [{"type": ")") + type + R"("}]}]})";
        ASSERT_TRUE(harness.runtime().loadSceneFromText("markers", scene)) << harness.host().log().tail().last(1).front();
        EXPECT_EQ(harness.object("Marked").components().size(), 1u);
    }
}

}  // namespace
