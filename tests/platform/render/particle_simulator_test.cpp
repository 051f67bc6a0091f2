#include "platform/render/particle_simulator.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "platform/graphics/particle_system.h"
#include "support/scene_harness.h"

namespace {

// One particle system on an object, stepped by the runtime and the simulator together at 60 fps.
class ParticleSimulatorTest : public testing::Test {
protected:
    ParticleSimulatorTest() {
        harness.loadText(R"({"objects": []})");
        object = &harness.scene().createObject("Dust");
        system = &object->addComponent<engine::ParticleSystem>();
        system->emissionRate = 10.0f;
        system->startLifetime = 0.5f;
        system->startSpeed = 2.0f;
        system->shapeRadius = 0.25f;
    }
    void run(int frames, float delta = 1.0f / 60.0f) {
        for (int i = 0; i < frames; ++i) {
            harness.frames(1);
            simulator.update({system}, delta);
        }
    }
    std::vector<engine::ParticleSprite> sprites() const {
        std::vector<engine::ParticleSprite> out;
        simulator.appendSprites(*system, out);
        return out;
    }

    testing_support::SceneHarness harness;
    engine::SceneObject* object = nullptr;
    engine::ParticleSystem* system = nullptr;
    engine::ParticleSimulator simulator;
};

TEST_F(ParticleSimulatorTest, EmitsAtItsRateAndParticlesDieAtTheirLifetime) {
    run(15);  // a quarter second: two or three out, none dead yet
    EXPECT_NEAR(static_cast<double>(simulator.particleCount(*system)), 2.5, 1.0);
    run(120);  // steady state: rate x lifetime
    EXPECT_NEAR(static_cast<double>(simulator.particleCount(*system)), 5.0, 1.0);
    // They fade in and out: never more opaque than the start colour, and not all invisible.
    float opaque = 0.0f;
    for (const auto& p : sprites()) {
        EXPECT_LE(p.color.w, system->startColor.a);
        opaque = std::max(opaque, p.color.w);
    }
    EXPECT_GT(opaque, 0.5f);
    system->maxParticles = 2;
    run(60);
    EXPECT_LE(simulator.particleCount(*system), 2u);
}

TEST_F(ParticleSimulatorTest, ParticlesLeaveAlongTheObjectsForwardAxisAndFall) {
    object->transform().setEulerAngles({0, 90, 0});  // +z turned to +x
    object->transform().setPosition({10, 0, 0});
    system->gravityModifier = 1.0f;
    run(6);
    const auto out = sprites();
    ASSERT_FALSE(out.empty());
    for (const auto& p : out) {
        EXPECT_GT(p.position.x, 10.0f - 0.25f);  // within the shape, moving along +x
        EXPECT_LT(glm::distance(glm::vec2(p.position.y, p.position.z), glm::vec2(0.0f)), 0.25f + 0.2f);
    }
    // With no speed, a second of gravity drops a particle half of g.
    system->startSpeed = 0.0f;
    system->startLifetime = 5.0f;
    system->shapeRadius = 0.0f;
    system->clear();
    run(1);
    ASSERT_EQ(simulator.particleCount(*system), 0u);  // the debt of a cleared system is gone too
    run(6);
    ASSERT_FALSE(sprites().empty());
    const float start = sprites().front().position.y;
    const std::size_t count = simulator.particleCount(*system);
    system->emissionRate = 0.0f;
    run(60);
    EXPECT_EQ(simulator.particleCount(*system), count);
    EXPECT_NEAR(sprites().front().position.y - start, -0.5f * 9.81f, 0.3f);
}

TEST_F(ParticleSimulatorTest, StandsStillWithTheGameAndForgetsStoppedOrRemovedSystems) {
    run(30);
    const auto before = sprites();
    run(30, 0.0f);  // the game paused: no time passes for the dust either
    const auto paused = sprites();
    ASSERT_EQ(before.size(), paused.size());
    for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(before[i].position, paused[i].position);

    // Switched off: cleared at once.
    object->setActive(false);
    run(1);
    EXPECT_EQ(simulator.particleCount(*system), 0u);
    object->setActive(true);
    run(30);
    EXPECT_GT(simulator.particleCount(*system), 0u);
    harness.scene().destroy(*object);
    harness.frames(1);
    simulator.update({}, 1.0f / 60.0f);
    EXPECT_EQ(simulator.totalParticles(), 0u);
}

}  // namespace
