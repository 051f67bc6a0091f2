#include "platform/graphics/mesh_renderer.h"

#include "platform/graphics/material.h"
#include "platform/graphics/particle_system.h"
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
    harness.seconds(0.6);
    EXPECT_FALSE(sparks.isEmitting());
    EXPECT_TRUE(sparks.isPlaying());  // the last particles are still out
    harness.seconds(0.5);
    EXPECT_FALSE(sparks.isPlaying());

    o.setActive(false);
    o.setActive(true);
    EXPECT_TRUE(sparks.isEmitting());
    sparks.stop();
    EXPECT_FALSE(sparks.isPlaying());
}

}  // namespace
