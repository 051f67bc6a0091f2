// The tutorial's start logic, introduction pages, ground steps, trigger forwarder and list guard, on
// the small fixture scene.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/physics/box_collider.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/button.h"
#include "state/stored_keys.h"
#include "tutorial/tutorial_collider_for_player.h"
#include "tutorial/tutorial_trigger.h"
#include "tutorial_fixture.h"

namespace {

using game::TutorialStep;
using tutorial_testing::TutorialFixture;

class TutorialTest : public TutorialFixture {};

TEST_F(TutorialTest, StartDependsOnTheKeysAndTheLevel) {
    struct Case {
        int groundKey, airKey;
        bool first, fourth;
        bool ground, air;
        const char* lineAfter;
        const char* buttonsAfter;  // all start locked
    };
    const Case cases[] = {
        {0, 0, true, false, true, false, "m0", "00000000"},  // level 1, first play
        {1, 0, true, false, false, false, "", "11111111"},   // level 1 again: unlocked, no message
        {4, 0, true, false, false, false, "", "11111111"},   // the key any later level writes
        {4, 0, false, true, false, true, "m0", "11111111"},  // level 4, first play: the ground key unlocks
        {4, 1, false, true, false, false, "", "11111111"},   // level 4 again
        {4, 0, false, false, false, false, "", "11111111"},  // another level
        {0, 0, false, false, false, false, "", "00000000"},  // a scene that hosts neither, on a fresh store
    };
    buttonsLocked = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "keys " << c.groundKey << "/" << c.airKey << ", first " << c.first << ", fourth " << c.fourth);
        prefs().setInt(game::keys::kTutorial, c.groundKey);
        prefs().setInt(game::keys::kTutorialAir, c.airKey);
        fields["firstLEvel"] = c.first;
        fields["fourthLEvel"] = c.fourth;
        load();
        EXPECT_EQ(tutorial().IsItTutorial, c.ground);
        EXPECT_EQ(tutorial().IsItTutorialforDrone, c.air);
        EXPECT_EQ(line(), c.lineAfter);
        EXPECT_EQ(buttons(), c.buttonsAfter);
        EXPECT_EQ(tutorial().isInvoking("PauseDelay"), c.ground);
        EXPECT_EQ(tutorial().isInvoking("PauseDelayDrone"), c.air);
        EXPECT_EQ(isOn("Line"), c.ground || c.air) << "the message line shows only with a tutorial";
        EXPECT_EQ(tutorial().currentStep(), c.ground || c.air ? TutorialStep::Waiting : TutorialStep::None);
    }
}

TEST_F(TutorialTest, AirStartLogsTheKey) {
    fields["fourthLEvel"] = true;
    load();
    const auto lines = harness.host().log().tail().last(50);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) { return l.find("seconelseif0") != std::string::npos; }));
}

// The first pause comes after one second of game time, shows page 0 and sets the key; a second start
// of the level, even one left during the introduction, has no tutorial.
TEST_F(TutorialTest, TheTutorialCountsAsRunFromItsFirstPause) {
    for (const char* key : {game::keys::kTutorial, game::keys::kTutorialAir}) {
        SCOPED_TRACE(key);
        const bool ground = std::string(key) == game::keys::kTutorial;
        prefs().deleteKey(game::keys::kTutorial);
        prefs().deleteKey(game::keys::kTutorialAir);
        fields["firstLEvel"] = ground;
        fields["fourthLEvel"] = !ground;
        load();
        advanceGame(0.9);
        EXPECT_FALSE(isOn("Hint"));
        EXPECT_EQ(prefs().getInt(key), 0);
        harness.frames(10);
        EXPECT_EQ(timeScale(), 0.0f);
        EXPECT_TRUE(isOn("Hint"));
        EXPECT_EQ(prefs().getInt(key), 1);
        EXPECT_EQ(tutorial().currentStep(), TutorialStep::Introduction);
        // Left during the introduction: the next start runs no tutorial.
        load();
        EXPECT_EQ(tutorial().currentStep(), TutorialStep::None);
        EXPECT_FALSE(tutorial().isInvoking("PauseDelay") || tutorial().isInvoking("PauseDelayDrone"));
    }
}

TEST_F(TutorialTest, IntroductionPagesThenTheHintClosesOnEveryPress) {
    fields["firstLEvel"] = true;
    load();
    tutorial().cancelInvoke();
    tutorial().PauseDelay();
    ASSERT_TRUE(isOn("Hint"));
    // Page 1 is mirrored; page 2 turns the objective panel off.
    tutorial().gotItMessageClick();
    EXPECT_EQ(hintText(), "s1");
    EXPECT_EQ(hintSprite(), "ShowcaseCircle");
    EXPECT_FLOAT_EQ(hintX(), 1.0f);
    EXPECT_EQ(timeScale(), 0.0f);
    EXPECT_TRUE(isOn("Objective"));
    tutorial().gotItMessageClick2();
    EXPECT_EQ(hintText(), "s2");
    EXPECT_EQ(hintSprite(), "ShowcaseRounded");
    EXPECT_FLOAT_EQ(hintX(), 2.0f);
    EXPECT_FALSE(isOn("Objective"));
    EXPECT_EQ(tutorial().currentStep(), TutorialStep::Introduction);
    // Past the last page: the hint closes, the objective shows and the game runs, at every press.
    for (int press = 0; press < 3; ++press) {
        harness.object("Hint").setActive(true);
        harness.setTimeScale(0.0f);
        tutorial().gotItMessageClick();
        EXPECT_FALSE(isOn("Hint"));
        EXPECT_TRUE(isOn("Objective"));
        EXPECT_EQ(timeScale(), 1.0f);
        EXPECT_EQ(hintSprite(), "ShowcaseRounded");
    }
    EXPECT_EQ(tutorial().CounterOfInt, 5);
    EXPECT_EQ(tutorial().currentStep(), TutorialStep::Accelerate);
}

// The hint panel's other closers: TurnOffObjective(1), and TouchButtonONOFF2 unlocking one entry.
TEST_F(TutorialTest, TurnOffObjectiveAndTouchButtonONOFF2) {
    load();
    harness.object("Hint").setActive(true);
    harness.setTimeScale(0.0f);
    tutorial().TurnOffObjective(0);
    EXPECT_TRUE(isOn("Hint"));
    EXPECT_EQ(timeScale(), 0.0f);
    tutorial().TurnOffObjective(1);
    EXPECT_FALSE(isOn("Hint"));
    EXPECT_EQ(timeScale(), 1.0f);
    tutorial().CounterOfInt = 2;
    tutorial().TouchButtonONOFF2(7);
    EXPECT_EQ(buttons(), "00100000");
}

// The drive steps in order: each needs the vehicle faster than 5 and runs once; the camera step
// runs on every press.
TEST_F(TutorialTest, DriveStepsOneButtonAtATime) {
    fields["firstLEvel"] = true;
    buttonsLocked = true;
    load();
    skipIntroduction();
    struct Step {
        void (game::Tutorial::*press)();
        const char* name;
        const char* buttons;
        const char* line;
        TutorialStep next;
    };
    const Step steps[] = {
        {&game::Tutorial::RAceButtonClicked, "accelerator", "11000000", "m1", TutorialStep::Left},
        {&game::Tutorial::LeftButtonClickedRace, "left", "10100000", "m2", TutorialStep::Right},
        {&game::Tutorial::RightButtonClickedRace, "right", "10010000", "m3", TutorialStep::Brake},
        {&game::Tutorial::BrakeButtonClicked, "brake", "10001000", "m4", TutorialStep::Camera},
    };
    EXPECT_EQ(tutorial().currentStep(), TutorialStep::Accelerate);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        const std::string before = buttons();
        const std::string lineBefore = line();
        setSpeed(5.0f);  // not faster than 5: nothing
        (tutorial().*step.press)();
        EXPECT_EQ(buttons(), before);
        EXPECT_EQ(line(), lineBefore);
        setSpeed(5.5f);
        (tutorial().*step.press)();
        EXPECT_EQ(buttons(), step.buttons);
        EXPECT_EQ(line(), step.line);
        EXPECT_EQ(tutorial().currentStep(), step.next);
        // Once only.
        setButtons("00000000");
        (tutorial().*step.press)();
        EXPECT_EQ(buttons(), "00000000");
        setButtons(step.buttons);
    }
    for (int press = 0; press < 2; ++press) {
        setButtons("00000000");
        harness.object("ToCultivator/Beacon").setActive(false);
        setSpeed(0.0f);
        tutorial().CameraButtonClicked();
        EXPECT_EQ(buttons(), "11111000");
        EXPECT_EQ(line(), "m5");
        EXPECT_TRUE(isOn("ToCultivator/Beacon"));
    }
    EXPECT_EQ(tutorial().currentStep(), TutorialStep::ToCultivator);
}

TEST_F(TutorialTest, AttachHintPausesOnceAndTheAttachButtonLeavesIt) {
    fields["firstLEvel"] = true;
    load();
    skipIntroduction();
    harness.object("B5").setActive(true);
    tutorial().PressAttachButton();
    EXPECT_TRUE(isOn("Hint"));
    EXPECT_EQ(hintText(), "s6");
    EXPECT_FLOAT_EQ(hintX(), 6.0f);
    EXPECT_EQ(timeScale(), 0.0f);
    EXPECT_FALSE(isOn("ToCultivator"));
    EXPECT_TRUE(isOn("B4"));
    EXPECT_FALSE(isOn("B5"));
    EXPECT_EQ(tutorial().currentStep(), TutorialStep::AttachHint);
    // Entering again before attaching resumes and hides the hint without a new pause.
    tutorial().PressAttachButton();
    EXPECT_FALSE(isOn("Hint"));
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_EQ(tutorial().currentStep(), TutorialStep::ToCultivator);
    // The attach button (the cultivator closes the hint; the tutorial moves on).
    setButtons("00000000");
    tutorial().PressAttachButtonClick();
    EXPECT_EQ(prefs().getInt(game::keys::kTutorial), 1);
    EXPECT_TRUE(tutorial().isAttached);
    EXPECT_EQ(buttons(), "11111100");
    EXPECT_EQ(line(), "m9");
    EXPECT_EQ(tutorial().currentStep(), TutorialStep::FieldWork);
    // After the attach the volume is ignored.
    tutorial().PressAttachButton();
    EXPECT_FALSE(isOn("Hint"));
    EXPECT_EQ(timeScale(), 1.0f);
    // Field done, then the detach place.
    tutorial().NowDeattachTrtactorMsg();
    tutorial().filedWorkDoneInTutorial();
    EXPECT_EQ(line(), "m10");
    EXPECT_TRUE(isOn("ToDetach"));
    EXPECT_EQ(tutorial().currentStep(), TutorialStep::ToDetachPlace);
}

TEST_F(TutorialTest, DetachHintPausesOnceAndTheDetachButtonEndsTheTutorial) {
    fields["firstLEvel"] = true;
    load();
    skipIntroduction();
    harness.object("ToDetach").setActive(true);
    tutorial().PressDettachButton();
    EXPECT_TRUE(isOn("Hint"));
    EXPECT_EQ(hintText(), "s7");
    EXPECT_FLOAT_EQ(hintX(), 7.0f);
    EXPECT_EQ(timeScale(), 0.0f);
    EXPECT_FALSE(isOn("ToDetach"));
    EXPECT_FALSE(isOn("ToCultivator"));
    EXPECT_TRUE(isOn("B5"));
    EXPECT_FALSE(isOn("B4"));
    EXPECT_EQ(tutorial().currentStep(), TutorialStep::DetachHint);
    // A second entry only hides the hint.
    tutorial().PressDettachButton();
    EXPECT_FALSE(isOn("Hint"));
    EXPECT_EQ(timeScale(), 0.0f);
    harness.setTimeScale(1.0f);
    setButtons("00000000");
    tutorial().PressDEAttachButtonClick();
    EXPECT_TRUE(tutorial().isDeAttached);
    EXPECT_EQ(buttons(), "11111100");
    EXPECT_EQ(line(), "m8");
    EXPECT_EQ(tutorial().currentStep(), TutorialStep::Finished);
}

// With the tutorial run before, every ground step does nothing, but the detach marker still comes on.
TEST_F(TutorialTest, GroundStepsDoNothingWithoutTheTutorial) {
    prefs().setInt(game::keys::kTutorial, 1);
    fields["firstLEvel"] = true;
    load();
    setButtons("01010101");
    setSpeed(20.0f);
    auto& t = tutorial();
    for (auto step : {&game::Tutorial::RAceButtonClicked, &game::Tutorial::LeftButtonClickedRace, &game::Tutorial::RightButtonClickedRace,
                      &game::Tutorial::BrakeButtonClicked, &game::Tutorial::CameraButtonClicked, &game::Tutorial::PressAttachButton,
                      &game::Tutorial::PressAttachButtonClick, &game::Tutorial::PressDettachButton,
                      &game::Tutorial::PressDEAttachButtonClick, &game::Tutorial::ButtonExit}) {
        (t.*step)();
    }
    EXPECT_EQ(buttons(), "01010101");
    EXPECT_EQ(line(), "");
    EXPECT_FALSE(isOn("Hint"));
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_EQ(prefs().getInt(game::keys::kTutorial), 1);
    t.filedWorkDoneInTutorial();
    EXPECT_TRUE(isOn("ToDetach"));
}

// A step that reads past the end of a list the scene gives stops there: one log line names the list
// and the index, and nothing after it changes.
TEST_F(TutorialTest, StepsStopAtTheEndOfAShortList) {
    struct Case {
        const char* list;
        nlohmann::json value;
        void (*act)(game::Tutorial&);
        const char* logged;
        const char* buttonsAfter;
        const char* lineAfter;
        float scaleAfter;
    };
    const Case cases[] = {
        {"TutorialMsg", nlohmann::json::array({"m0"}), [](game::Tutorial& t) { t.RAceButtonClicked(); },
         "TutorialMsg has no entry 1 (it has 1)", "11000000", "m0", 1.0f},
        {"DroneControllerButton", nlohmann::json::array({"B0", "B1", "B2"}), [](game::Tutorial& t) { t.RAceButtonClicked(); },
         "DroneControllerButton has no entry 3 (it has 3)", "10000000", "m0", 1.0f},
        {"onetime", nlohmann::json::array(), [](game::Tutorial& t) { t.RAceButtonClicked(); }, "onetime has no entry 0 (it has 0)",
         "00100000", "m0", 1.0f},
        {"TutorialStrings", nlohmann::json::array({"s0"}), [](game::Tutorial& t) { t.PressAttachButton(); },
         "TutorialStrings has no entry 6 (it has 1)", "00100000", "m0", 1.0f},
        {"alltutPos", nlohmann::json::array({{0, 0, 0}}), [](game::Tutorial& t) { t.gotItMessageClick(); },
         "alltutPos has no entry 1 (it has 1)", "00100000", "m0", 0.0f},  // paused before the position
    };
    const nlohmann::json defaults = fields;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        fields = defaults;
        fields[c.list] = c.value;
        fields["firstLEvel"] = true;
        load();
        if (c.list != std::string("alltutPos")) skipIntroduction();  // the drive and attach steps come after it
        setButtons("00100000");
        setSpeed(10.0f);
        c.act(tutorial());
        const auto lines = logSinceMark();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(c.logged), std::string::npos) << lines[0];
        EXPECT_EQ(buttons(), c.buttonsAfter);
        EXPECT_EQ(line(), c.lineAfter);
        EXPECT_FALSE(tutorial().oncetutIn1) << "the attach hint did not finish";
        EXPECT_EQ(timeScale(), c.scaleAfter);
        harness.setTimeScale(1.0f);
        bool accelerated = !tutorial().onetime.empty() && tutorial().onetime[0];
        EXPECT_FALSE(accelerated) << "a step that stopped sets no flag";
    }
}

// The forwarder on the vehicle: names only, all three tests made; it locks its buttons only when
// the ground tutorial is going to run.
TEST_F(TutorialTest, ColliderForwardsTheNamedVolumes) {
    fields["firstLEvel"] = true;
    load();
    skipIntroduction();
    engine::SceneObject& car = harness.object("Car");
    auto& forwarder = car.addComponent<game::TutorialColliderForPlayer>();
    forwarder.tutorialScript = &tutorial();
    engine::SceneObject& volume = harness.scene().createObject("cultivatorrtutorial");
    auto& box = volume.addComponent<engine::BoxCollider>();
    forwarder.OnTriggerEnter(box);
    EXPECT_TRUE(tutorial().oncetutIn1);
    EXPECT_EQ(timeScale(), 0.0f);
    setButtons("00000000");
    forwarder.OnTriggerExit(box);
    EXPECT_EQ(buttons(), "11111100");
    // Tagged, not named: nothing.
    engine::SceneObject& tagged = harness.scene().createObject("Other");
    tagged.setTag("deattachyytutorial");
    forwarder.OnTriggerEnter(tagged.addComponent<engine::BoxCollider>());
    EXPECT_FALSE(tutorial().oncetutOut1);
    engine::SceneObject& detach = harness.scene().createObject("deattachyytutorial");
    forwarder.OnTriggerEnter(detach.addComponent<engine::BoxCollider>());
    EXPECT_TRUE(tutorial().oncetutOut1);
}

TEST_F(TutorialTest, ColliderLocksItsButtonsOnlyForATutorialThatWillRun) {
    for (const int key : {0, 1}) {
        SCOPED_TRACE(key);
        prefs().setInt(game::keys::kTutorial, key);
        fields["firstLEvel"] = true;
        load();
        auto& forwarder = harness.object("Car").addComponent<game::TutorialColliderForPlayer>();
        forwarder.tutorialScript = &tutorial();
        forwarder.ButtonToInteractableFalse = {harness.object("B1").getComponent<engine::Button>(),
                                               harness.object("B2").getComponent<engine::Button>()};
        harness.frames(1);
        EXPECT_EQ(buttons(), key == 0 ? "10011111" : "11111111");
    }
}

}  // namespace

namespace {

// The volume that ties a hint to a place: the player's colliders only, one call per entry of the
// whole vehicle, and with `once` only the first entry.
TEST_F(TutorialTest, TutorialTriggerCallsOnceWhenThePlayerEnters) {
    fields["fourthLEvel"] = true;
    load();
    skipIntroduction();
    engine::SceneObject& volume = harness.scene().createObject("Zone");
    auto& trigger = volume.addComponent<game::TutorialTrigger>();
    trigger.player = &harness.object("Heli");
    trigger.onEnter.entries.push_back({&harness.object("Tutorial"), "Tutorial", "TurnOnSprayButton", std::nullopt});
    engine::SceneObject& part = harness.scene().createObject("Skid", &harness.object("Heli"));
    auto& body = harness.object("Heli").addComponent<engine::BoxCollider>();
    auto& skid = part.addComponent<engine::BoxCollider>();
    auto& stranger = harness.object("Car").addComponent<engine::BoxCollider>();

    trigger.OnTriggerEnter(stranger);
    EXPECT_FALSE(isOn("Hint"));
    trigger.OnTriggerEnter(body);
    trigger.OnTriggerEnter(skid);  // the same vehicle: no second call
    EXPECT_TRUE(isOn("Hint"));
    EXPECT_EQ(timeScale(), 0.0f);
    EXPECT_TRUE(trigger.entered);
    trigger.OnTriggerExit(body);
    EXPECT_TRUE(trigger.entered) << "a collider is still inside";
    trigger.OnTriggerExit(skid);
    EXPECT_FALSE(trigger.entered);
    trigger.OnTriggerEnter(body);
    EXPECT_TRUE(isOn("Hint")) << "once: a second entry calls nothing (a second call would close the hint)";
    EXPECT_EQ(timeScale(), 0.0f);
}

}  // namespace
