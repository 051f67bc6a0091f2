#pragma once
// A helicopter on its own in a scene (no gravity, no drag, so one physics step shows exactly what the
// flight model added), with its throttle slider, the HeliPivot child and a rotor; and a few helpers
// to run exactly one fixed step from a known state.
#include <string>

#include <gtest/gtest.h>

#include "air/heli_controller.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/scene.h"
#include "platform/ui/slider.h"
#include "support/scene_harness.h"

namespace air_testing {

inline constexpr float kStep = 0.02f;

// The helicopter's fields used by the tests: MaxEngineForce 100, MaxAngle 20, TiltSpeed 2,
// StabilizationForce 5, Acceleration 3, MaxSpeed 12, MaxHeight 50, upspeed 4, downspeed 9.81, mass 2.
std::string helicopterScene(const std::string& extraObjects = "", const std::string& heliFields = "");

class AirFixture : public testing::Test {
protected:
    AirFixture();

    // Loads the scene and runs the frame in which the components start (no physics step reaches
    // the helicopter before it has started).
    void load(const std::string& json, const std::string& sceneName = "test");
    // Exactly one fixed step (and one frame around it).
    void step();

    game::HeliController& heli() { return *mHeli; }
    engine::Rigidbody& body() { return *heli()._rigidbody; }
    engine::Slider& throttle() { return *heli().slidval; }
    engine::SceneObject& object(const std::string& path) { return harness.object(path); }
    bool logged(const std::string& part);

    testing_support::SceneHarness harness;

private:
    game::HeliController* mHeli = nullptr;
};

}  // namespace air_testing
