/*
 * Drives renderers, particle systems and trails inside a scene held by a SceneHarness and checks
 * the state they report afterwards. The harness steps the frames, so particle ages and trail
 * points change only as a test asks for frames or seconds. Settings are made before those steps,
 * and the expected values follow from them.
 */
#include "platform/graphics/mesh_renderer.h"

#include "platform/graphics/material.h"
#include "platform/graphics/particle_system.h"
#include "platform/graphics/trail_renderer.h"
#include "support/scene_harness.h"

#include <gtest/gtest.h>

namespace {

TEST(RendererTest, ChangingARenderersMaterialLeavesTheSharedAssetAlone) {
    testing_support::SceneHarness harness;
    auto shared = std::make_shared<engine::Material>();
    shared->name = "Field";
    auto& a = harness.scene().createObject("A").addComponent<engine::MeshRenderer>();
    auto& b = harness.scene().createObject("B").addComponent<engine::MeshRenderer>();
    a.setSharedMaterial(shared);
    b.setSharedMaterial(shared);

    // Asking a for material() gives it a material of its own, so both writes land there. b goes on
    // drawing with the shared pointer itself, which keeps scale 1 and alpha 1.
    a.material().mainTextureScale = {10, 10};
    a.material().color.a = 0.3f;
    EXPECT_EQ(a.drawMaterial()->mainTextureScale, glm::vec2(10, 10));
    EXPECT_EQ(b.drawMaterial(), shared.get());
    EXPECT_EQ(shared->mainTextureScale, glm::vec2(1, 1));
    EXPECT_EQ(shared->color.a, 1.0f);
}

TEST(ParticleSystemTest, PlaysForItsDurationAndRestartsWhenSwitchedOn) {
    testing_support::SceneHarness harness;
    engine::SceneObject& o = harness.scene().createObject("Sparks");
    auto& sparks = o.addComponent<engine::ParticleSystem>();
    EXPECT_TRUE(sparks.isPlaying());  // play on awake
    sparks.loop = false;
    sparks.duration = 0.5f;
    sparks.startLifetime = 0.5f;
    // At 0.6 s the 0.5 s of emitting is over, but a particle born near the end lives until about
    // 1.0 s. The next 0.5 s brings the clock to 1.1 s, past the last of them.
    harness.seconds(0.6);
    EXPECT_FALSE(sparks.isEmitting());
    EXPECT_TRUE(sparks.isPlaying());  // the last particles are still out
    harness.seconds(0.5);
    EXPECT_FALSE(sparks.isPlaying());

    // The finished, non-looping run starts again through the off and on switch alone, with no
    // frame in between.
    o.setActive(false);
    o.setActive(true);
    EXPECT_TRUE(sparks.isEmitting());
    sparks.stop();
    EXPECT_FALSE(sparks.isPlaying());
}

// A long-lived track: one point per straight run, a point kept at each turn, and a pause in
// emitting that starts a new piece where the object next lays one.
TEST(TrailRendererTest, KeepsTurnsAndPausesButMergesStraightRuns) {
    testing_support::SceneHarness harness;
    engine::SceneObject& o = harness.scene().createObject("Implement");
    auto& track = o.addComponent<engine::TrailRenderer>();
    track.time = 1000.0f;
    track.minVertexDistance = 0.5f;
    track.straightTolerance = 0.05f;
    const auto driveTo = [&](const glm::vec3& p) {
        o.transform().setPosition(p);
        harness.frames(1);
    };
    // x swings between 0 and 0.01, inside the 0.05 tolerance, so 21 positions shrink to a start
    // and an end point.
    for (int z = 0; z <= 20; ++z) driveTo({0.01f * static_cast<float>(z % 2), 0, static_cast<float>(z)});  // 20 m, a wobble of 1 cm
    ASSERT_EQ(track.points().size(), 2u);
    EXPECT_NEAR(track.points().back().position.z, 20.0f, 1e-4f);
    for (int x = 1; x <= 10; ++x) driveTo({static_cast<float>(x), 0, 20});  // a right angle, then 10 m along x
    ASSERT_EQ(track.points().size(), 3u);
    EXPECT_NEAR(glm::distance(track.points()[1].position, glm::vec3(0, 0, 20)), 0.0f, 0.02f) << "the corner stays";

    track.emitting = false;
    // Nothing is laid at z = 40 while emitting is off, so the 3 points grow to 5 with those at 41
    // and 42.
    driveTo({10, 0, 40});
    track.emitting = true;
    driveTo({10, 0, 41});
    driveTo({10, 0, 42});
    ASSERT_EQ(track.points().size(), 5u);
    EXPECT_TRUE(track.points()[3].startsPiece);
    EXPECT_NEAR(track.points()[3].position.z, 41.0f, 1e-4f);
    EXPECT_FALSE(track.points()[4].startsPiece);
}

}  // namespace
