// The air tutorial's steps on the fixture scene, with a flying machine whose readings the test sets.
#include <string>

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/text.h"
#include "state/stored_keys.h"
#include "tutorial_fixture.h"

namespace {

using game::TutorialStep;
using tutorial_testing::TutorialFixture;

// Calls the tutorial's flight and spray handlers directly, as a button press would, and checks
// what they do to the message line, hint panel, buttons, time scale and current step. SetUp()
// loads a fourth-level scene and skips the introduction, so a test begins at the take-off step
// with every button off. fly() writes the readings that the handlers judge by, so it has to come
// before the press. The presses of a test share one loaded scene, and later ones build on the
// state left by earlier ones.
class AirTutorialTest : public TutorialFixture {
protected:
    void SetUp() override {
        fields["fourthLEvel"] = true;
        // Both the level flag and this key are read at scene start, so they are set before load().
        // With the ground key at 4 and no air key stored, the start picks the air tutorial.
        prefs().setInt(game::keys::kTutorial, 4);
        load();
        skipIntroduction();
        // Comes after load(), because the start itself unlocks the buttons when the ground key is
        // set.
        setButtons("00000000");
    }
    void fly(bool takenOff, float height) {
        // Take-off and height are separate readings, so a test can give one without the other,
        // such as 10 high but not taken off.
        flight()._takeOff = takenOff;
        harness.object("Heli").transform().setPosition({0.0f, height, 0.0f});
    }
};

TEST_F(AirTutorialTest, FlightStepsOneButtonAtATimeOnceAirborne) {
    struct Step {
        void (game::Tutorial::*press)();
        const char* name;
        const char* buttons;  // from "00000000"
        const char* line;
        TutorialStep next;
    };
    // The rows follow the order of the tutorial: each success opens the step that the next row
    // presses.
    const Step steps[] = {
        {&game::Tutorial::LeftButtonClicked, "left", "00100000", "m2", TutorialStep::FlyRight},
        {&game::Tutorial::RightButtonClicked, "right", "00010000", "m3", TutorialStep::FlyDown},
        {&game::Tutorial::BottomButtonClicked, "down", "00001000", "m4", TutorialStep::FlyForward},
        {&game::Tutorial::ForwardButtonClicked, "forward", "00000100", "m5", TutorialStep::FlyBack},
    };
    // Up: before the take-off message 6 and the step stays open; after it, at any height, done.
    EXPECT_EQ(tutorial().currentStep(), TutorialStep::TakeOff);
    // Entries 0, 5, 6 and 7 start on, so a step that cleared or set more than its own buttons
    // would show up in the comparison.
    setButtons("10000111");
    fly(false, 10.0f);
    tutorial().UpButtonClicked();
    EXPECT_EQ(line(), "m6");
    EXPECT_EQ(buttons(), "10000111");
    fly(true, 0.5f);
    tutorial().UpButtonClicked();
    EXPECT_EQ(buttons(), "11000111") << "entries 0 and 5 stay as they were";
    EXPECT_EQ(line(), "m1");
    EXPECT_EQ(tutorial().currentStep(), TutorialStep::FlyLeft);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // Each pair fails one half of the condition: high enough but not taken off, then taken off
        // but just under 6.
        for (const auto& early : {std::pair{false, 10.0f}, std::pair{true, 5.99f}}) {
            setButtons("00000000");
            fly(early.first, early.second);
            (tutorial().*step.press)();
            EXPECT_EQ(line(), "m6");
            EXPECT_EQ(buttons(), "00000000");
        }
        // All five flight buttons start on, so the step must also switch the others off: left
        // turns 01111100 into 00100000.
        setButtons("01111100");
        fly(true, 6.0f);  // exactly 6 is airborne
        (tutorial().*step.press)();
        EXPECT_EQ(buttons(), step.buttons);
        EXPECT_EQ(line(), step.line);
        EXPECT_EQ(tutorial().currentStep(), step.next);
        // The machine is still airborne at 6 here, so only the step being done already can keep
        // this second press from lighting a button.
        setButtons("00000000");
        (tutorial().*step.press)();
        EXPECT_EQ(buttons(), "00000000") << "once only";
    }
    // Back: repeatable while airborne, each time message 9 and the arrow.
    fly(true, 3.0f);
    tutorial().BackButtonClicked();
    EXPECT_EQ(line(), "m6");
    EXPECT_FALSE(isOn("AirArrow"));
    for (int press = 0; press < 2; ++press) {
        // The arrow and the text are cleared before each press; otherwise the second round would
        // pass on what the first one left.
        harness.object("AirArrow").setActive(false);
        tutorial().TutorialText->text = "";
        fly(true, 12.0f);
        tutorial().BackButtonClicked();
        EXPECT_EQ(buttons(), "01111100");
        EXPECT_EQ(line(), "m9");
        EXPECT_TRUE(isOn("AirArrow"));
    }
    EXPECT_EQ(tutorial().currentStep(), TutorialStep::ToField);
}

TEST_F(AirTutorialTest, SprayOnHintPausesOnceThenClosesAndResumes) {
    harness.object("B7").setActive(true);
    tutorial().TurnOnSprayButton();
    EXPECT_TRUE(isOn("Hint"));
    EXPECT_EQ(hintText(), "s7");
    EXPECT_FLOAT_EQ(hintX(), 7.0f);
    EXPECT_EQ(timeScale(), 0.0f);
    EXPECT_TRUE(isOn("B6"));
    EXPECT_FALSE(isOn("B7"));
    // The same call closes the hint it opened: the first sets the time scale to 0, the second
    // brings it back to 1.
    tutorial().TurnOnSprayButton();
    EXPECT_FALSE(isOn("Hint"));
    EXPECT_EQ(timeScale(), 1.0f);
}

TEST_F(AirTutorialTest, SprayOffHintComesOneSecondAfterTheDelayWhileSpraying) {
    // Not spraying: nothing is scheduled and a direct call changes nothing, buttons included.
    tutorial().DelayTurnOffSpray();
    // Scheduled calls are looked up by method name, so the string must match the method's spelling
    // exactly.
    EXPECT_FALSE(tutorial().isInvoking("TurnffnSprayButton"));
    tutorial().TurnffnSprayButton();
    EXPECT_TRUE(isOn("B6"));
    EXPECT_TRUE(isOn("B7"));
    EXPECT_FALSE(isOn("Hint"));
    // Spraying: the hint comes 1 s of game time later, where the panel stands.
    flight().IsStarted = true;
    // Entry 8 of the position list would put the panel at x = 8. Moving it to 3 first shows that
    // this hint takes its text from entry 8 but leaves the panel in place.
    harness.object("Hint").transform().setLocalPosition({3.0f, 0.0f, 0.0f});
    tutorial().DelayTurnOffSpray();
    advanceGame(0.9);
    EXPECT_FALSE(isOn("Hint"));
    // A fixed number of frames carries the clock past 1 s. The hint stops game time when it opens,
    // so advanceGame() could wait here for an end that never comes.
    harness.frames(10);
    EXPECT_TRUE(isOn("Hint"));
    EXPECT_EQ(hintText(), "s8");
    EXPECT_FLOAT_EQ(hintX(), 3.0f);
    EXPECT_EQ(timeScale(), 0.0f);
    EXPECT_FALSE(isOn("B6"));
    EXPECT_TRUE(isOn("B7"));
    EXPECT_EQ(tutorial().currentStep(), TutorialStep::SprayOffHint);
    tutorial().TurnffnSprayButton();
    EXPECT_FALSE(isOn("Hint"));
    EXPECT_EQ(timeScale(), 1.0f);
    const auto lines = harness.host().log().tail().last(20);
    std::string all;
    // Joined into one string, so the two words may stand in any of the last 20 lines and in either
    // order.
    for (const auto& l : lines) all += l + "\n";
    EXPECT_NE(all.find("onceOutIf"), std::string::npos);
    EXPECT_NE(all.find("onceOutElse"), std::string::npos);
}

TEST_F(AirTutorialTest, SprayMessages) {
    struct Case {
        void (game::Tutorial::*press)();
        const char* name;
        bool takenOff;
        float height;
        bool marker;
        const char* line;
        bool stopOn;
    };
    // Start needs height and the marker, stop needs height alone, and the two spray functions need
    // neither: they give their message on the ground too. No flight step is done first, so the
    // messages don't depend on them.
    const Case cases[] = {
        {&game::Tutorial::SprayStartButton, "start, airborne in the marker", true, 8.0f, true, "m7", false},
        {&game::Tutorial::SprayStartButton, "start, airborne before the marker", true, 8.0f, false, "m6", false},
        {&game::Tutorial::SprayStartButton, "start, low in the marker", true, 4.0f, true, "m6", false},
        {&game::Tutorial::SprayStopButton, "stop, airborne", true, 8.0f, false, "m7", true},
        {&game::Tutorial::SprayStopButton, "stop, on the ground", false, 0.0f, true, "m6", false},
        {&game::Tutorial::StartSprayFunction, "spray started", false, 0.0f, false, "m7", true},
        {&game::Tutorial::StopSprayFunction, "spray stopped", false, 0.0f, false, "m8", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The scene isn't reloaded between cases, so buttons, readings and marker are all written
        // again for each one.
        setButtons("00000000");
        fly(c.takenOff, c.height);
        flight().fieldindication = c.marker;
        (tutorial().*c.press)();
        EXPECT_EQ(line(), c.line);
        EXPECT_EQ(buttons(), c.stopOn ? "00000001" : "00000000");
    }
}

// Each line and marker of the way to the field shows only during its step: reaching the field takes
// the beacon and its line away, back presses over the field bring neither again, and the finished
// field takes the message line away for good.
TEST_F(AirTutorialTest, EachLineShowsOnlyDuringItsStep) {
    struct Step {
        void (game::Tutorial::*press)();
        const char* name;
        float height;
        const char* line;  // nullptr: the line is off
        bool beacon;
        TutorialStep step;
    };
    // The rows are one continuous run and can't be reordered. The second TurnOnSprayButton closes
    // the hint opened by the first, and only then do back presses test the field step. At height 3
    // a back press would otherwise give m6; over the field m7 stays.
    const Step steps[] = {
        {&game::Tutorial::BackButtonClicked, "back: to the field", 12.0f, "m9", true, TutorialStep::ToField},
        {&game::Tutorial::TurnOnSprayButton, "over the field: spray-on hint", 12.0f, "m7", false, TutorialStep::SprayOnHint},
        {&game::Tutorial::TurnOnSprayButton, "hint closed", 12.0f, "m7", false, TutorialStep::SprayField},
        {&game::Tutorial::BackButtonClicked, "back over the field", 12.0f, "m7", false, TutorialStep::SprayField},
        {&game::Tutorial::BackButtonClicked, "back low over the field", 3.0f, "m7", false, TutorialStep::SprayField},
        {&game::Tutorial::StopSprayFunction, "spray stopped", 12.0f, "m8", false, TutorialStep::SprayField},
        {&game::Tutorial::FieldSprayed, "field done", 12.0f, nullptr, false, TutorialStep::Finished},
        {&game::Tutorial::BackButtonClicked, "back after the field", 12.0f, nullptr, false, TutorialStep::Finished},
        {&game::Tutorial::StartSprayFunction, "spray after the field", 12.0f, nullptr, false, TutorialStep::Finished},
    };
    tutorial().onetime.assign(5, true);  // the five flight steps are behind
    flight()._takeOff = true;
    setButtons("00000100");
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        harness.object("Heli").transform().setPosition({0.0f, step.height, 0.0f});
        (tutorial().*step.press)();
        EXPECT_EQ(isOn("Line"), step.line != nullptr);
        // The text is compared only while the line is on; a hidden line may keep its old words.
        if (step.line) {
            EXPECT_EQ(line(), step.line);
        }
        EXPECT_EQ(isOn("AirArrow"), step.beacon);
        EXPECT_EQ(tutorial().currentStep(), step.step);
        // Takes entries 1 to 5 only, since the spray steps may change the others.
        EXPECT_EQ(buttons().substr(1, 5), "11111") << "the flight buttons stay unlocked from the back step on";
    }
}

TEST_F(AirTutorialTest, AirStepsDoNothingOnceTheTutorialRan) {
    prefs().setInt(game::keys::kTutorialAir, 1);
    // SetUp() has already loaded a scene with the tutorial running; this second load makes the
    // start read the new key.
    load();
    fly(true, 20.0f);
    // Airborne, spraying and inside the marker: every reading allows the steps, so only the
    // finished tutorial can hold them back.
    flight().IsStarted = true;
    flight().fieldindication = true;
    // Alternating entries reveal a change in either direction, a button switched on as well as one
    // switched off.
    setButtons("01010101");
    // Taken after the second load(), which replaces the component that tutorial() returns.
    auto& t = tutorial();
    for (auto step : {&game::Tutorial::UpButtonClicked, &game::Tutorial::LeftButtonClicked, &game::Tutorial::RightButtonClicked,
                      &game::Tutorial::BottomButtonClicked, &game::Tutorial::ForwardButtonClicked, &game::Tutorial::BackButtonClicked,
                      &game::Tutorial::TurnOnSprayButton, &game::Tutorial::TurnffnSprayButton, &game::Tutorial::SprayStartButton,
                      &game::Tutorial::SprayStopButton, &game::Tutorial::StartSprayFunction, &game::Tutorial::StopSprayFunction,
                      &game::Tutorial::FieldSprayed}) {
        (t.*step)();
    }
    EXPECT_EQ(buttons(), "01010101");
    EXPECT_EQ(line(), "");
    EXPECT_FALSE(isOn("Hint"));
    EXPECT_FALSE(isOn("AirArrow"));
    EXPECT_EQ(timeScale(), 1.0f);
    // The delayed spray-off hint is scheduled whatever the tutorial, and does nothing when it fires.
    t.DelayTurnOffSpray();
    EXPECT_TRUE(t.isInvoking("TurnffnSprayButton"));
    // Half a second beyond the 1 s delay, so the scheduled call has certainly fired before the
    // hint is checked.
    advanceGame(1.5);
    EXPECT_FALSE(isOn("Hint"));
}

}  // namespace
