// The helicopter as the flown levels place it, flown through its HUD as a finger would: a landing
// flare never puts the tail rotor into the ground, a rotor pressed on a wind pump strikes as on any
// other scenery, the HUD shows that the spray runs, and "+" climbs and "-" sinks from a hover.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/vec3.hpp>

#include "air/heli_controller.h"
#include "air/heli_propeller.h"
#include "platform/animation/animator.h"
#include "platform/physics/rigidbody.h"
#include "platform/runtime/services.h"
#include "platform/store/settings_store.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "register_game.h"
#include "state/stored_keys.h"
#include "support/scene_harness.h"

namespace {

// The heading's change in degrees, folded into [-180, 180).
float turned(float from, float to) {
    const float d = std::fmod(to - from + 540.0f, 360.0f) - 180.0f;
    return d;
}

class FlownLevelTest : public testing::Test {
protected:
    FlownLevelTest() : harness(game::registerGameComponents, FARMSIM_GAME_DATA) {
        harness.host().services().prefs->setInt(game::keys::kTutorialAir, 1);  // no hint stops the flight
    }
    void open(const std::string& level) {
        ASSERT_TRUE(harness.runtime().loadSceneNow(level)) << level;
        harness.frames(2);
        heli = harness.scene().findComponent<game::HeliController>();
        ASSERT_NE(heli, nullptr);
    }
    engine::EventSystem& ui() { return *harness.host().services().ui; }
    engine::Button& button(const std::string& name) {
        return *harness.object("Helicopter/FlightHUD/" + name).getComponent<engine::Button>();
    }
    float height() { return heli->transform().position().y; }
    void throttle(float value) { ASSERT_TRUE(ui().setSlider(*heli->slidval, value)); }
    // Up on the throttle from the pad to `metres`, then a second of hover there.
    void climbTo(float metres) {
        throttle(1);
        for (int i = 0; i < 900 && height() < metres; ++i) harness.frames(1);
        ASSERT_GE(height(), metres);
        throttle(0);
        harness.seconds(1.0);
    }

    testing_support::SceneHarness harness;
    game::HeliController* heli = nullptr;
};

TEST_F(FlownLevelTest, ALandingFlareNeverPutsTheTailRotorIntoTheGround) {
    // Down on the throttle to this height over the pad, then a hover with back (nose up) held, as a
    // flare before touching down, and down onto the pad with back still held.
    for (float flareAt : {1.0f, 0.5f, 0.3f}) {
        SCOPED_TRACE(testing::Message() << "flare at " << flareAt << " m");
        open("7");
        auto& tail = *harness.object("Helicopter/TailRotor").getComponent<game::HeliPropeller>();
        const float pad = height();
        climbTo(pad + 3.0f);
        const float heading = heli->transform().eulerAngles().y;
        throttle(-1);
        for (int i = 0; i < 300 && height() > pad + flareAt; ++i) harness.frames(1);
        throttle(0);
        ASSERT_TRUE(ui().press(button("Back")));
        float strongest = 0.0f;
        float steepest = 0.0f;
        const auto watch = [&](double seconds) {
            for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
                harness.frames(1);
                strongest = std::max(strongest, tail._hitForce);
                steepest = std::max(steepest, 360.0f - heli->transform().localEulerAngles().x);
            }
        };
        watch(3.0);
        throttle(-1);
        watch(2.0);
        EXPECT_LT(height(), pad + 0.6f) << "it is down";
        EXPECT_GT(steepest, 15.0f) << "nose up, the tail low";
        EXPECT_EQ(strongest, 0.0f) << "the tail rotor struck";
        EXPECT_NEAR(turned(heading, heli->transform().eulerAngles().y), 0.0f, 1.0f);
    }
}

TEST_F(FlownLevelTest, ARotorPressedOnAWindPumpStrikesAsOnAnyScenery) {
    struct Row {
        const char* what;
        const char* path;
    };
    const std::vector<Row> rows = {{"a wind pump", "World/Obstacles/restrict"}, {"the windmill", "Ambient/Windmill"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        open("7");
        auto& rotor = *harness.object("Helicopter/MainRotor").getComponent<game::HeliPropeller>();
        engine::SceneObject& obstacle = harness.object(row.path);
        climbTo(height() + 2.0f);
        // Beside the tower at rotor height, then pushed into it for a second and a half.
        heli->transform().setPosition(obstacle.transform().position() + glm::vec3(5.6f, 3.0f, 0.0f));
        int struck = 0;
        int renewed = 0;
        for (int i = 0; i < 90; ++i) {
            heli->_rigidbody->setVelocity({-1.5f, 0.0f, 0.0f});
            harness.frames(1);
            if (rotor._hit) ++struck;
            if (struck > 0 && rotor._hitForce > 9.9f) ++renewed;  // set back to 10 by a contact that stays
        }
        ASSERT_GT(struck, 30) << "the blades reached it";
        EXPECT_EQ(renewed, struck) << "every step of the press renews the strike";
        EXPECT_TRUE(obstacle.activeSelf());
        EXPECT_TRUE(heli->HeliBladesHitting);
        // The pump's wheel started again when the helicopter hit it, and only then: the contact went on.
        if (auto* wheel = obstacle.getComponent<engine::Animator>()) {
            EXPECT_GT(wheel->stateTime(), 0.5f);
            EXPECT_LT(wheel->stateTime(), 1.5f);
        }
    }
}

TEST_F(FlownLevelTest, WhileTheSprayRunsTheHudSaysSo) {
    for (const char* level : {"7", "8", "9", "10"}) {
        SCOPED_TRACE(std::string("level ") + level);
        open(level);
        engine::SceneObject& running = harness.object("Helicopter/FlightHUD/Spray/Start/Running");
        harness.seconds(0.3);  // the pair is locked a tenth of a second in
        EXPECT_FALSE(running.activeInHierarchy()) << "on the pad";
        EXPECT_FALSE(button("Spray/Start").interactable) << "the spray runs by itself in this level";
        const glm::vec3 zone = harness.object("World/Field/SprayZone").transform().position();
        heli->transform().setPosition(zone + glm::vec3(0.0f, 5.0f, 0.0f));
        harness.frames(3);
        ASSERT_TRUE(heli->IsStarted);
        EXPECT_TRUE(running.activeInHierarchy()) << "over the field, spraying";
        EXPECT_EQ(harness.object("Helicopter/FlightHUD/Spray/Start/Running/Label").getComponent<engine::Text>()->text, "SPRAYING");
        heli->transform().setPosition(zone + glm::vec3(0.0f, 5.0f, -80.0f));
        harness.frames(3);
        ASSERT_FALSE(heli->IsStarted);
        EXPECT_FALSE(running.activeInHierarchy()) << "away from the field";
    }
}

TEST_F(FlownLevelTest, PlusClimbsAndMinusSinksWhateverTheThrottle) {
    struct Row {
        const char* level;
        float throttleBefore;
        const char* button;
        float rise;  // sign of the height's change over the hold
    };
    const std::vector<Row> rows = {
        {"4", 0.0f, "EngineDown", -1.0f}, {"4", 0.0f, "EngineUp", 1.0f},  {"7", 0.0f, "EngineDown", -1.0f},
        {"7", 1.0f, "EngineDown", -1.0f}, {"7", -1.0f, "EngineUp", 1.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "level " << row.level << ", " << row.button << " held with the throttle at "
                                        << row.throttleBefore);
        open(row.level);
        climbTo(height() + 8.0f);
        throttle(row.throttleBefore);
        harness.frames(1);
        const float before = height();
        ASSERT_TRUE(ui().press(button(row.button)));
        harness.seconds(1.0);
        EXPECT_GT((height() - before) * row.rise, 0.8f);
        ASSERT_TRUE(ui().release(button(row.button)));
        EXPECT_EQ(heli->slidval->value(), row.throttleBefore) << "let go, the throttle is back where it was";
    }
    // The labels say what the buttons do.
    EXPECT_EQ(harness.object("Helicopter/FlightHUD/EngineUp/Label").getComponent<engine::Text>()->text, "+");
    EXPECT_EQ(harness.object("Helicopter/FlightHUD/EngineDown/Label").getComponent<engine::Text>()->text, "-");
}

}  // namespace
