// Rotor strikes, blade spin and blur, and the engine sound.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "air/air_fixture.h"
#include "air/heli_propeller.h"
#include "air/heli_sounds.h"
#include "platform/audio/audio_source.h"
#include "platform/graphics/material.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/graphics/particle_system.h"
#include "platform/physics/collider.h"

namespace {

using air_testing::kStep;
using game::HeliPropeller;

// A main rotor and the engine sound under the helicopter, and what a blade may touch: a static wall,
// free boxes of 4 and 20 kg and a trigger volume. A rotor under no helicopter stands apart.
const std::string kScene = air_testing::helicopterScene(R"(,
  { "name": "Wall", "position": [30, 0, 0], "components": [ { "type": "BoxCollider" } ] },
  { "name": "Light", "position": [40, 0, 0], "components": [ { "type": "Rigidbody", "fields": { "mass": 4, "useGravity": false } }, { "type": "BoxCollider" } ] },
  { "name": "Heavy", "position": [50, 0, 0], "components": [ { "type": "Rigidbody", "fields": { "mass": 20, "useGravity": false } }, { "type": "BoxCollider" } ] },
  { "name": "Zone", "position": [60, 0, 0], "components": [ { "type": "BoxCollider", "fields": { "isTrigger": true } } ] },
  { "name": "Loose", "position": [70, 0, 0], "components": [ { "type": "HeliPropeller" } ] })");

class HeliPropellerTest : public air_testing::AirFixture {
protected:
    // Swaps the helicopter's children for a list with a rotor and a sound source, then loads the
    // result. The paths in the rotor's fields name objects from that same list.
    void SetUp() override {
        std::string scene = kScene;
        const std::string rotor = R"("children": [ { "name": "HeliPivot" },
      { "name": "Rotor", "position": [0, 2, 0], "components": [
          { "type": "HeliPropeller", "fields": { "HeliBlades": "Heli/Rotor/Blades", "HitParticles": "Heli/Rotor/Sparks", "BladesBlur": "Heli/Rotor/Blur" } } ],
        "children": [ { "name": "Blades" }, { "name": "Blur", "components": [ { "type": "MeshRenderer" } ] },
                      { "name": "Sparks", "components": [ { "type": "ParticleSystem", "fields": { "playOnAwake": false } } ] } ] },
      { "name": "Sound", "components": [ { "type": "AudioSource", "fields": { "playOnAwake": false } }, { "type": "HeliSounds" } ] } ] })";
        // The search text has to match what helicopterScene() writes, character for character. If
        // it is not found, replace() gets npos and throws std::out_of_range, so the setup fails at
        // once. Both texts include the closing brace of the helicopter object.
        scene.replace(scene.find(R"("children": [ { "name": "HeliPivot" } ] })"),
                      std::string(R"("children": [ { "name": "HeliPivot" } ] })").size(), rotor);
        load(scene);
        // The scene owns the component. The pointer is good for this load; a test that loads
        // another scene would have to look it up again.
        rotor_ = object("Heli/Rotor").getComponent<HeliPropeller>();
    }
    HeliPropeller& rotor() { return *rotor_; }
    // Looks the component up by its base type, so a BoxCollider is found too. The object must have
    // one, since the result is dereferenced unchecked.
    engine::Collider& collider(const std::string& path) { return *object(path).getComponent<engine::Collider>(); }
    bool sparks() { return object("Heli/Rotor/Sparks").getComponent<engine::ParticleSystem>()->isPlaying(); }
    // The rotor's physics step at an engine ratio of `r`, the helicopter left out.
    void rotorStepAt(float r) {
        // Turns the ratio into a force on a ceiling of 100. FixedUpdate() is then called by hand,
        // so the flight model does not move the engine force and the world does not advance.
        heli().CurEngineForce = r * 100.0f;
        rotor().FixedUpdate();
    }

private:
    HeliPropeller* rotor_ = nullptr;
};

TEST_F(HeliPropellerTest, StrikesNeedMoreThanThreeTenthsOfEngineAndSparksShowFromHalf) {
    struct Row {
        const char* what;
        float ratio;
        const char* other;
        bool hit;
        float hitForce;
        bool sparks;
    };
    // Two rows close in on the strike threshold: 0.3 is out and 0.31 is in. Sparks are still off
    // at 0.31 and on at 0.6. The spin strength starts each row at 0, so the 0 for the 20 kg body
    // means it was left alone, while the wall sets 10 and the 4 kg body sets 4.
    const std::vector<Row> rows = {
        {"exactly 0.3: no strike", 0.3f, "Wall", false, 0.0f, false},
        {"just above 0.3: a strike without sparks", 0.31f, "Wall", true, 10.0f, false},
        {"at 0.6 on something without a body: spin strength 10", 0.6f, "Wall", true, 10.0f, true},
        {"a 4 kg body sets the spin strength to its mass", 0.6f, "Light", true, 4.0f, true},
        {"a 20 kg body leaves it", 0.6f, "Heavy", true, 0.0f, true},
        {"a trigger volume never counts", 0.9f, "Zone", false, 0.0f, false},
    };
    for (const Row& row : rows) {
        // Rotor, helicopter and particle system keep their strike state between calls, so a row
        // without a hit would otherwise see the hit of the row before.
        rotor()._hit = false;
        rotor()._hitForce = 0.0f;
        heli().HeliBladesHitting = false;
        object("Heli/Rotor/Sparks").getComponent<engine::ParticleSystem>()->stop();
        // Written straight into the rotor because the trigger callbacks read this stored ratio and
        // no FixedUpdate() runs here.
        rotor()._heliEngineForceValue = row.ratio;
        rotor().OnTriggerEnter(collider(row.other));
        rotor().OnTriggerStay(collider(row.other));
        EXPECT_EQ(rotor()._hit, row.hit) << row.what;
        EXPECT_EQ(heli().HeliBladesHitting, row.hit) << row.what;
        EXPECT_FLOAT_EQ(rotor()._hitForce, row.hitForce) << row.what;
        EXPECT_EQ(sparks(), row.sparks) << row.what;
    }
    rotor().OnTriggerExit(collider("Heavy"));
    EXPECT_FALSE(rotor()._hit);
    EXPECT_FALSE(heli().HeliBladesHitting);
    EXPECT_FALSE(sparks());
}

TEST_F(HeliPropellerTest, StruckBodiesArePushedUpAndSideways) {
    for (const char* name : {"Light", "Heavy"}) {
        rotor()._heliEngineForceValue = 0.5f;
        rotor().OnTriggerStay(collider(name));
    }
    // The callbacks only hand the forces to the bodies; the velocities change when the world
    // steps.
    step();
    // 50 N up and 50 N against the rotor's right axis (+x), for one step.
    const glm::vec3 light = object("Light").getComponent<engine::Rigidbody>()->velocity();
    const glm::vec3 heavy = object("Heavy").getComponent<engine::Rigidbody>()->velocity();
    // The force is the same for both bodies, so the mass decides the speed: 12.5 m/s2 for 4 kg and
    // 2.5 m/s2 for 20 kg. Gravity is off on both, which leaves the push as the sole vertical
    // force.
    EXPECT_NEAR(light.y, 50.0f / 4.0f * kStep, 1e-3);
    EXPECT_NEAR(light.x, -50.0f / 4.0f * kStep, 1e-3);
    EXPECT_NEAR(heavy.y, 50.0f / 20.0f * kStep, 1e-3);
}

TEST_F(HeliPropellerTest, AStrikeSpinsTheHelicopterNoseLeftAndSlowsAFastEngine) {
    rotor()._hitForce = 10.0f;
    rotor()._hit = true;
    rotorStepAt(0.8f);
    // The yaw rate is ratio x spin strength x step. It shows without a world step, so the rotor
    // changes the body's angular velocity at once.
    EXPECT_NEAR(body().angularVelocity().y, -0.8f * 10.0f * kStep, 1e-4);
    EXPECT_NEAR(rotor()._hitForce, 10.0f - 6.0f * kStep, 1e-5);
    // The brake is 60 per second here, and the spin strength runs down by 6 per second whether or
    // not it applies.
    EXPECT_NEAR(heli().CurEngineForce, 80.0f - kStep * 100.0f * 0.6f, 1e-3) << "above 75 %: slowed";

    rotorStepAt(0.7f);
    EXPECT_FLOAT_EQ(heli().CurEngineForce, 70.0f) << "at or below 75 %: not slowed";

    // With the engine at rest a leftover spin does nothing and keeps running down.
    body().setAngularVelocity(glm::vec3(0.0f));
    // The third rotor step since the strength was set to 10, hence 3 x 6 = 18 per second of
    // run-down in the check below.
    rotorStepAt(0.0f);
    EXPECT_FLOAT_EQ(body().angularVelocity().y, 0.0f);
    EXPECT_NEAR(rotor()._hitForce, 10.0f - 18.0f * kStep, 1e-5);
}

TEST_F(HeliPropellerTest, BladesSpinAndTheBlurFadesInWithTheEngineRatio) {
    struct Row {
        float ratio;
        float degrees;  // per step
        float alpha;
    };
    // The blades turn 12 degrees x ratio per step. The blur's alpha is the ratio less 0.2 and is
    // not clamped, so a resting engine gives -0.2.
    for (const Row& row : std::vector<Row>{{1.0f, 12.0f, 0.8f}, {0.5f, 6.0f, 0.3f}, {0.0f, 0.0f, -0.2f}}) {
        engine::Transform& blades = object("Heli/Rotor/Blades").transform();
        // Back to zero, so that the angle read afterwards is the turn of one step and not a
        // running sum.
        blades.setLocalRotation(glm::quat(1, 0, 0, 0));
        rotorStepAt(row.ratio);
        EXPECT_NEAR(blades.localEulerAngles().y, row.degrees, 1e-3) << row.ratio;
        auto* blur = object("Heli/Rotor/Blur").getComponent<engine::MeshRenderer>();
        EXPECT_NEAR(blur->material().color.a, row.alpha, 1e-5) << row.ratio;
    }
}

TEST_F(HeliPropellerTest, EngineSoundFollowsTheEngineRatio) {
    auto& source = *object("Heli/Sound").getComponent<engine::AudioSource>();
    // The pitch sits 0.1 above the ratio: a resting engine has volume 0 but pitch 0.1, and a ratio
    // of 0.6 gives pitch 0.7.
    for (float ratio : {0.0f, 0.6f}) {
        heli().CurEngineForce = ratio * 100.0f;
        object("Heli/Sound").getComponent<game::HeliSounds>()->Update();
        EXPECT_FLOAT_EQ(source.volume, ratio);
        EXPECT_FLOAT_EQ(source.pitch, ratio + 0.1f);
    }
}

TEST_F(HeliPropellerTest, ARotorUnderNoHelicopterIsLoggedAndStandsStill) {
    EXPECT_TRUE(logged("HeliPropeller on 'Loose': not a direct child of a helicopter"));
    auto& loose = *object("Loose").getComponent<HeliPropeller>();
    // Starts at 5 so that the 10 at the end can be told apart: touching the wall replaced the
    // value, and leaving it did not clear it. Each callback has to get by without a helicopter to
    // report to.
    loose._hitForce = 5.0f;
    loose.FixedUpdate();
    loose._heliEngineForceValue = 0.9f;
    loose.OnTriggerStay(collider("Wall"));
    loose.OnTriggerExit(collider("Wall"));
    EXPECT_FLOAT_EQ(loose._hitForce, 10.0f) << "the strike rules still run on their own state";
}

}  // namespace
