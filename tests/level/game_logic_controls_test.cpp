/*
 * Drives a loaded level's HUD and pause controls and checks what each one changes: the
 * third-person camera's numbers, the vehicle system's control mode, icon sprites, stored sound and
 * music settings, and the implement's state and zones. Some tests call the level logic directly or
 * by method name, others go through the UI's buttons and toggles. The control mode belongs to the
 * vehicle system, not to the scene, so it carries over from one load to the next within a test,
 * and the order of setting it and loading matters.
 */
#include <gtest/gtest.h>

#include <string>

#include "fieldwork/combiner_script.h"
#include "fieldwork/tractor_add_on_script.h"
#include "level/level_fixture.h"
#include "platform/audio/audio_source.h"
#include "platform/graphics/sprite.h"
#include "platform/physics/box_collider.h"
#include "platform/registry/registry.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/toggle.h"
#include "platform/vehicles/vehicle_camera.h"
#include "platform/vehicles/vehicle_system.h"
#include "state/run_flags.h"
#include "state/stored_keys.h"

namespace {

struct View {
    float distance, height, pitch;
};

class ControlsTest : public level_testing::LevelFixture {
protected:
    View view() {
        auto& camera = component<engine::VehicleCamera>("Camera");
        return {camera.thirdPersonDistance, camera.thirdPersonHeight, camera.thirdPersonPitch};
    }
    // Reads the camera afresh on each call, so it must come after the step under test. The checks
    // do not stop at the first mismatch, so one run shows every number that differs.
    void expectView(const View& expected) {
        const View v = view();
        EXPECT_FLOAT_EQ(v.distance, expected.distance);
        EXPECT_FLOAT_EQ(v.height, expected.height);
        EXPECT_FLOAT_EQ(v.pitch, expected.pitch);
    }
    // A missing sprite gives "none", so it fails as a name mismatch instead of a null dereference.
    std::string spriteOf(const std::string& path) {
        const auto& sprite = component<engine::Image>(path).sprite;
        return sprite ? sprite->name : "none";
    }
    engine::VehicleSystem& vehicles() { return *harness.host().services().vehicles; }
};

TEST_F(ControlsTest, DefaultViewComesHalfASecondAfterSceneStart) {
    loadLevel();
    // The two checks, at 0.4 s and 0.6 s, stand on either side of the half second. Both expect the
    // same numbers, because the picture must not jump when the default view is set.
    gameSeconds(0.4);
    expectView({11.0f, 4.5f, 13.0f});  // the camera's own setting, the same chase view
    gameSeconds(0.2);
    expectView({11.0f, 4.5f, 13.0f});
}

TEST_F(ControlsTest, CameraButtonCyclesTheFourViews) {
    loadLevel();
    // The fourth press is the view the level opened with: each view of the round is its own.
    const View cycle[] = {{6.5f, 2.4f, 9}, {6, 30, 75}, {18, 17, 42}, {11, 4.5f, 13}, {6.5f, 2.4f, 9}, {6, 30, 75}};
    int press = 0;
    for (const View& expected : cycle) {
        SCOPED_TRACE(press);
        call("GameLogic", "cameraChange");
        expectView(expected);
        ++press;
    }
    // Six presses are one full round of four and two more, so the counter ends at 2.
    EXPECT_EQ(logic().CameraCounter, 2);
    EXPECT_EQ(played("Click"), 6u);
}

TEST_F(ControlsTest, CounterStartingPastTheCycleNeverChangesTheView) {
    loadLevel();
    gameSeconds(0.6);
    // From 4 the counter is already beyond the point where it wraps: it climbs to 5, 6 and 7, and
    // no view matches. The click still sounds each time.
    logic().CameraCounter = 4;
    for (int expected : {5, 6, 7}) {
        logic().cameraChange();
        EXPECT_EQ(logic().CameraCounter, expected);
        expectView({11.0f, 4.5f, 13.0f});
    }
    EXPECT_EQ(played("Click"), 3u);
}

TEST_F(ControlsTest, ControlModesAreChosenByTheirExactNames) {
    struct Case {
        const char* name;
        std::optional<engine::ControlMode> mode;  // none: unchanged
        const char* tilt;
        const char* touch;
        const char* steer;
    };
    using M = engine::ControlMode;
    // The scene shows touch highlighted.
    const Case cases[] = {
        {"tilt", M::Tilt, "TiltYellow", "TouchPlain", "SteerPlain"},
        {"Button Touch", M::TouchButtons, "TiltPlain", "TouchYellow", "SteerPlain"},
        {"Steering", M::SteeringWheel, "TiltPlain", "TouchPlain", "SteerYellow"},
        {"Tilt", {}, "TiltPlain", "TouchYellow", "SteerPlain"},
        {"button touch", {}, "TiltPlain", "TouchYellow", "SteerPlain"},
        {"steering", {}, "TiltPlain", "TouchYellow", "SteerPlain"},
        {"", {}, "TiltPlain", "TouchYellow", "SteerPlain"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("'") + c.name + "'");
        // Must come before the load: the previous case leaves its last mode behind, and the
        // highlight is drawn from the mode at scene start. The rows for unknown names count on
        // Touch being yellow.
        vehicles().setControlMode(M::TouchButtons);  // the level starts in touch mode
        loadLevel();
        // Two starting modes tell an ignored name from one that selects touch: "steering" must
        // leave TouchButtons on the first pass and Tilt on the second.
        for (const M before : {M::TouchButtons, M::Tilt}) {
            vehicles().setControlMode(before);
            logic().ChangeControls(c.name);
            EXPECT_EQ(vehicles().controlMode(), c.mode.value_or(before));
        }
        // Setting the mode on the vehicle system does not redraw the icons. After an unknown name
        // the mode is Tilt, yet Touch is still yellow; only an accepted name moves the highlight.
        EXPECT_EQ(spriteOf("Canvas/HUD/Controls/Tilt"), c.tilt);
        EXPECT_EQ(spriteOf("Canvas/HUD/Controls/Touch"), c.touch);
        EXPECT_EQ(spriteOf("Canvas/HUD/Controls/Steer"), c.steer);
        // One click for each of the two calls, whether or not the name was accepted.
        EXPECT_EQ(played("Click"), 2u);
    }
}

// The mode outlives a restart; the pause screen's highlight must follow it, not the scene file.
TEST_F(ControlsTest, TheHighlightFollowsTheModeAtSceneStart) {
    using M = engine::ControlMode;
    struct Case {
        M mode;
        const char* tilt;
        const char* touch;
        const char* steer;
    };
    for (const Case& c :
         {Case{M::Tilt, "TiltYellow", "TouchPlain", "SteerPlain"}, Case{M::SteeringWheel, "TiltPlain", "TouchPlain", "SteerYellow"},
          Case{M::TouchButtons, "TiltPlain", "TouchYellow", "SteerPlain"}}) {
        loadLevel();
        // Set after the load, so the icons can only come to match through the restart.
        vehicles().setControlMode(c.mode);
        logic().Restart();
        harness.frames(1);
        EXPECT_EQ(vehicles().controlMode(), c.mode);
        EXPECT_EQ(spriteOf("Canvas/HUD/Controls/Tilt"), c.tilt);
        EXPECT_EQ(spriteOf("Canvas/HUD/Controls/Touch"), c.touch);
        EXPECT_EQ(spriteOf("Canvas/HUD/Controls/Steer"), c.steer);
    }
}

TEST_F(ControlsTest, ControlButtonsPassTheirNames) {
    loadLevel();
    auto& ui = *harness.host().services().ui;
    // Each button asks for a mode other than the one before it, so a click that did nothing would
    // show.
    for (const auto& [button, mode] : {std::pair{"Steer", engine::ControlMode::SteeringWheel}, std::pair{"Tilt", engine::ControlMode::Tilt},
                                       std::pair{"Touch", engine::ControlMode::TouchButtons}}) {
        ASSERT_TRUE(ui.click(component<engine::Button>(std::string("Canvas/HUD/Controls/") + button)));
        EXPECT_EQ(vehicles().controlMode(), mode) << button;
    }
}

TEST_F(ControlsTest, SoundAndMusicTogglesStoreAtOnceAndLeaveTheVolume) {
    struct Case {
        const char* toggle;
        bool on;
        const char* key;
        int stored;
        const char* icon;
    };
    namespace k = game::keys;
    for (const Case& c :
         {Case{"Canvas/Pause/Sound", false, k::kSound, 3, "SoundOff"}, Case{"Canvas/Pause/Sound", true, k::kSound, 2, "SoundOn"},
          Case{"Canvas/Pause/Music", false, k::kMusic, 3, "MusicOff"}, Case{"Canvas/Pause/Music", true, k::kMusic, 2, "MusicOn"}}) {
        SCOPED_TRACE(testing::Message() << c.toggle << " " << c.on);
        loadLevel();
        logic().pause();
        auto& toggle = component<engine::Toggle>(c.toggle);
        // Puts the toggle in the opposite state silently, so the next call is a real change
        // whatever state the scene loaded with.
        toggle.setIsOnWithoutNotify(!c.on);
        toggle.setIsOn(c.on);  // fires the bound method
        // Read with no frame in between, so the value has to be stored during the toggle's own
        // callback.
        EXPECT_EQ(prefs().getInt(c.key), c.stored);
        EXPECT_EQ(spriteOf(std::string(c.toggle) + "/Icon"), c.icon);
        EXPECT_FLOAT_EQ(component<engine::AudioSource>("Audio").volume, 1.0f);
    }
}

// The cultivator logic decides whether the implement attaches or detaches; the buttons' own
// effects happen either way.
TEST_F(ControlsTest, ImplementButtonsReachTheActiveVehiclesCultivator) {
    for (const bool inZone : {true, false}) {
        SCOPED_TRACE(inZone);
        prefs().setInt(game::keys::kCar, 0);
        loadLevel();
        auto& tractor = object("Vehicles/Tractor0");
        auto& combiner = static_cast<game::combinerScript&>(tractor.addComponent(harness.host().registry().create("combinerScript")));
        // The level logic reaches the implement script through this pointer on the active tractor.
        component<game::TractorAddOnScript>("Vehicles/Tractor0").combinerCode = &combiner;
        harness.frames(1);
        object("Canvas/HUD/Detach").setActive(true);

        combiner.InAttachTriggerStayBool = inZone;
        logic().AttachToTractor();
        EXPECT_EQ(combiner.IsMachineAttached, inZone);
        EXPECT_FALSE(isOn("Canvas/HUD/Detach"));

        combiner.InDEAttachTriggerStayBool = inZone;
        object("World/DetachZone").setActive(true);
        logic().DeAttachToTractor();
        // The true pass runs first and sets this milestone, so the false pass also relies on the
        // new load starting with it cleared.
        EXPECT_EQ(harness.runtime().runState().get<game::CultivatorMilestones>().eventbool[2], inZone) << "detached";
        EXPECT_FALSE(component<engine::BoxCollider>("World/DetachZone").enabled());
    }
}

TEST_F(ControlsTest, ImplementButtonsWithoutAnImplementStillDoTheirPart) {
    loadLevel();
    object("Canvas/HUD/Detach").setActive(true);
    logic().AttachToTractor();
    EXPECT_FALSE(isOn("Canvas/HUD/Detach"));
    logic().DeAttachToTractor();
    EXPECT_FALSE(component<engine::BoxCollider>("World/DetachZone").enabled());
    // Detaching switches off only its own zone; the attach zone stays on until DelayTurnOff,
    // called here by hand.
    EXPECT_TRUE(component<engine::BoxCollider>("World/AttachZone").enabled());
    logic().DelayTurnOff();
    EXPECT_FALSE(component<engine::BoxCollider>("World/AttachZone").enabled());
}

}  // namespace
