// The tutorials as levels 1 and 4 of the game's data host them: the ground course with the real
// cultivator, the shade that leaves only the pointed-at button pressable, hint texts that fit their
// panel on a phone, and a second start without a tutorial.
#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "air/heli_controller.h"
#include "fieldwork/combiner_script.h"
#include "level/game_logic.h"
#include "platform/render/font_atlas.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene.h"
#include "platform/store/settings_store.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/vehicles/vehicle_controller.h"
#include "platform/vehicles/vehicle_system.h"
#include "platform/window/window_host.h"
#include "register_game.h"
#include "state/stored_keys.h"
#include "support/scene_harness.h"
#include "tutorial/tutorial.h"
#include "tutorial/tutorial_overlay.h"
#include "tutorial/tutorial_trigger.h"

namespace {

using game::TutorialStep;

// One 16:9 screen and one much wider 20:9 screen, so a layout that holds on only one shape is
// caught.
const glm::vec2 kPhoneScreens[] = {{1280.0f, 720.0f}, {2400.0f, 1080.0f}};

// Loads a level from the game's own scene files and offers short ways to drive it: place the
// tractor, press buttons, and ask which button a tap would reach. The tests depend on object paths
// in those files, so renaming an object there breaks them here.
class Level1TutorialTest : public testing::Test {
protected:
    Level1TutorialTest() : harness(game::registerGameComponents, FARMSIM_GAME_DATA) {}

    void load(const std::string& scene = "1") {
        std::ifstream file(std::string(FARMSIM_GAME_DATA) + "/scenes/" + scene + ".json");
        std::stringstream text;
        text << file.rdbuf();
        harness.loadText(text.str(), scene);
        // Two frames let the scene's components start before the tests look at them.
        harness.frames(2);
        // Looked up again on each load, because the tutorial of the scene before goes away with
        // its scene.
        tutorial = harness.scene().findComponent<game::Tutorial>();
        ASSERT_NE(tutorial, nullptr);
    }
    engine::SceneObject& obj(const std::string& path) { return harness.object(path); }
    // The path must name an object that has a Button, since the result is dereferenced at once.
    engine::Button& button(const std::string& path) { return *obj(path).getComponent<engine::Button>(); }
    engine::EventSystem& ui() { return *harness.host().services().ui; }
    engine::SceneObject& tractor() { return obj("Tractor0"); }
    std::string line() { return obj("TutorialHUD/MessageLine").getComponent<engine::Text>()->text; }
    float timeScale() { return harness.time().timeScale(); }
    // Puts the tractor in place instead of driving it there, then steps three frames so that the
    // zones at the new position can react.
    void moveTractor(const glm::vec3& position) {
        tractor().transform().setPosition(position);
        harness.frames(3);
    }
    // A driving button pressed and released at a speed, as a player holding it while driving.
    void hold(const std::string& control, float kmh) {
        // The speed is set before the press and again before the release, so both happen at kmh
        // whatever the press did to it.
        harness.host().services().vehicles->activeVehicle()->currentSpeed = kmh;
        ui().press(button("GameLogic/Canvas/Controls/" + control));
        harness.host().services().vehicles->activeVehicle()->currentSpeed = kmh;
        ui().release(button("GameLogic/Canvas/Controls/" + control));
    }
    // The button a tap at the centre of `path` reaches on a screen of `screen` pixels.
    engine::Button* tapReaches(const std::string& path, const glm::vec2& screen) {
        // The screen size stays set after the call, so later taps in the same test use the last
        // size given.
        ui().setScreenSize(screen);
        harness.frames(1);  // the shade is laid out for this screen
        const auto* rect = obj(path).getComponent<engine::RectTransform>();
        return ui().buttonAt(rect->screenRect(screen).center());
    }
    // Checks a hint on both screens: got-it can be tapped, so can the pointed-at button if there
    // is one, and a tap on each of the others reaches nothing. An empty pointedAt is for hints
    // that only ask to be read.
    void expectOnlyPressable(const std::string& pointedAt,
                             const std::vector<std::string>& others = {
                                 "GameLogic/Canvas/Controls/Accelerate", "GameLogic/Canvas/Controls/Brake",
                                 "GameLogic/Canvas/Controls/PauseButton", "GameLogic/Canvas/Controls/CameraButton"}) {
        for (const glm::vec2& screen : kPhoneScreens) {
            SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
            EXPECT_EQ(tapReaches("TutorialHUD/Hint/GotIt", screen), &button("TutorialHUD/Hint/GotIt"));
            if (!pointedAt.empty()) {
                EXPECT_EQ(tapReaches(pointedAt, screen), &button(pointedAt));
            }
            // Expecting nullptr is stricter than expecting a different button: the tap must not
            // land on anything pressable.
            for (const std::string& other : others) EXPECT_EQ(tapReaches(other, screen), nullptr) << other;
        }
    }

    testing_support::SceneHarness harness;
    game::Tutorial* tutorial = nullptr;
};

// Plays the course from start to end in one test, because each step begins only when the one
// before is done. The checks that later steps build on are ASSERTs, so a course that gets stuck
// stops there.
TEST_F(Level1TutorialTest, TheWholeCourseWithTheCultivator) {
    load();
    EXPECT_EQ(tutorial->currentStep(), TutorialStep::Waiting);
    EXPECT_FALSE(button("GameLogic/Canvas/Controls/Left").interactable) << "locked until its step";
    harness.seconds(1.2);
    ASSERT_EQ(timeScale(), 0.0f);
    // The start is stored as soon as the first hint is up, not at the end. Value 1 is what
    // ASecondStartHasNoTutorial sets, so a player who leaves halfway does not get the tutorial
    // again.
    EXPECT_EQ(harness.host().services().prefs->getInt(game::keys::kTutorial), 1);
    expectOnlyPressable("");
    // Game time stays stopped over all four pages; the fourth click closes the hint and starts it
    // again.
    for (int page = 1; page <= 4; ++page) ui().click(button("TutorialHUD/Hint/GotIt"));
    EXPECT_FALSE(obj("TutorialHUD/Hint").activeSelf());
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_TRUE(tapReaches("GameLogic/Canvas/Controls/Accelerate", kPhoneScreens[0]) != nullptr) << "no shade without a hint";

    // The driving buttons, one at a time.
    EXPECT_EQ(tutorial->currentStep(), TutorialStep::Accelerate);
    hold("Accelerate", 12.0f);
    EXPECT_EQ(tutorial->currentStep(), TutorialStep::Left);
    // Each control is unlocked by finishing the step before it: after Accelerate, Left can be
    // pressed but Right is still locked.
    EXPECT_TRUE(button("GameLogic/Canvas/Controls/Left").interactable);
    EXPECT_FALSE(button("GameLogic/Canvas/Controls/Right").interactable);
    hold("Left", 12.0f);
    hold("Right", 12.0f);
    hold("Brake", 12.0f);
    EXPECT_EQ(tutorial->currentStep(), TutorialStep::Camera);
    ui().click(button("GameLogic/Canvas/Controls/CameraButton"));
    EXPECT_EQ(tutorial->currentStep(), TutorialStep::ToCultivator);
    EXPECT_TRUE(obj("World/TutorialMarkers/ToCultivator/Beacon").activeInHierarchy());

    // Into the attach zone: the hint pauses and points at the attach button.
    moveTractor(obj("World/Yard/cultivatorr").transform().position());
    ASSERT_EQ(tutorial->currentStep(), TutorialStep::AttachHint);
    EXPECT_EQ(timeScale(), 0.0f);
    EXPECT_FALSE(obj("World/TutorialMarkers/ToCultivator").activeSelf());
    expectOnlyPressable("GameLogic/Canvas/Controls/Attach");
    // This one click does several things: it attaches the machine, closes the hint, lets time run,
    // stores 2 and moves on to the field work.
    ui().click(button("GameLogic/Canvas/Controls/Attach"));
    auto* machine = tractor().getComponent<game::combinerScript>();
    EXPECT_TRUE(machine->IsMachineAttached);
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_FALSE(obj("TutorialHUD/Hint").activeSelf());
    EXPECT_EQ(harness.host().services().prefs->getInt(game::keys::kTutorial), 2);
    EXPECT_EQ(tutorial->currentStep(), TutorialStep::FieldWork);
    // The indices into TutorialMsg do not follow the order of the steps: field work shows 9, the
    // way to the detach place 10 and the finish 8.
    EXPECT_EQ(line(), tutorial->TutorialMsg[9]);

    // Work the field: at 90 % the tutorial sends the player to the detach place.
    // Up and down each column of cells, two metres at a time.
    for (int x = 0; x < 6 && !machine->onceTime; ++x) {
        // Columns lie 4 m apart from x = -10 to 10, with z from 16 to 46; x = 2, z = 3 puts the
        // tractor at (-2, 0, 22). Both loops stop once onceTime is set, so the tractor does not go
        // on over the field after the step has changed.
        for (int z = 0; z < 16 && !machine->onceTime; ++z) moveTractor({-10.0f + 4.0f * x, 0.0f, 16.0f + 2.0f * z});
    }
    // If the sweep ends without the flag, the message tells how many cells were counted.
    ASSERT_TRUE(machine->onceTime) << machine->counterOfProgress << " cells";
    EXPECT_EQ(tutorial->currentStep(), TutorialStep::ToDetachPlace);
    EXPECT_EQ(line(), tutorial->TutorialMsg[10]);
    EXPECT_TRUE(obj("World/TutorialMarkers/ToDetach/Beacon").activeInHierarchy());

    moveTractor(obj("World/Yard/deattachyy").transform().position());
    ASSERT_EQ(tutorial->currentStep(), TutorialStep::DetachHint);
    EXPECT_EQ(timeScale(), 0.0f);
    expectOnlyPressable("GameLogic/Canvas/Controls/Detach");
    ui().click(button("GameLogic/Canvas/Controls/Detach"));
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_EQ(tutorial->currentStep(), TutorialStep::Finished);
    EXPECT_EQ(line(), tutorial->TutorialMsg[8]);
    // The controls locked at the start are free again once the course is over.
    EXPECT_TRUE(button("GameLogic/Canvas/Controls/Left").interactable);
}

// The course only moves forward, whatever is pressed when: View is never locked, and every driving
// button is unlocked once the lessons are over. Each row presses (a driving button at speed, or View)
// in turn after the introduction; the course ends where the first row's lessons would put it.
TEST_F(Level1TutorialTest, TheStepsOnlyMoveForward) {
    struct Row {
        const char* what;
        std::vector<std::string> presses;
        TutorialStep step;
        int line;  // TutorialMsg
        std::vector<std::string> locked;
    };
    const std::vector<Row> rows = {
        {"View before its turn changes only the view", {"Accelerate", "CameraButton"}, TutorialStep::Left, 1, {"Right", "Brake"}},
        {"a later lesson still comes in its turn", {"Accelerate", "CameraButton", "Left"}, TutorialStep::Right, 2, {"Left", "Brake"}},
        {"the lessons done, the driving buttons teach nothing more",
         {"Accelerate", "Left", "Right", "Brake", "CameraButton", "Left", "Brake", "CameraButton"},
         TutorialStep::ToCultivator,
         5,
         {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        harness.host().services().prefs->setInt(game::keys::kTutorial, 0);  // a first play each time
        load();
        harness.seconds(1.2);
        for (int page = 0; page < 4; ++page) ui().click(button("TutorialHUD/Hint/GotIt"));
        ASSERT_EQ(tutorial->currentStep(), TutorialStep::Accelerate);
        for (const std::string& control : row.presses) {
            if (control == "CameraButton") {
                EXPECT_TRUE(ui().click(button("GameLogic/Canvas/Controls/CameraButton")));
            } else {
                hold(control, 12.0f);
            }
        }
        EXPECT_EQ(tutorial->currentStep(), row.step);
        EXPECT_EQ(line(), tutorial->TutorialMsg[static_cast<std::size_t>(row.line)]);
        for (const char* control : {"Accelerate", "Left", "Right", "Brake"}) {
            const bool locked = std::find(row.locked.begin(), row.locked.end(), control) != row.locked.end();
            EXPECT_EQ(button(std::string("GameLogic/Canvas/Controls/") + control).interactable, !locked) << control;
        }
    }
}

// Driven to the cultivator before the driving lessons are done, the attach hint asks for Attach,
// and Attach can be pressed: it attaches and the game goes on.
TEST_F(Level1TutorialTest, AHintReachedEarlyPointsAtAControlThatCanBePressed) {
    load();
    harness.seconds(1.2);
    for (int page = 0; page < 4; ++page) ui().click(button("TutorialHUD/Hint/GotIt"));
    hold("Accelerate", 12.0f);
    ASSERT_EQ(tutorial->currentStep(), TutorialStep::Left);
    moveTractor(obj("World/Yard/cultivatorr").transform().position());
    ASSERT_EQ(tutorial->currentStep(), TutorialStep::AttachHint);
    EXPECT_EQ(timeScale(), 0.0f);
    expectOnlyPressable("GameLogic/Canvas/Controls/Attach");
    ASSERT_TRUE(ui().click(button("GameLogic/Canvas/Controls/Attach")));
    EXPECT_TRUE(tractor().getComponent<game::combinerScript>()->IsMachineAttached);
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_EQ(tutorial->currentStep(), TutorialStep::FieldWork);
    EXPECT_EQ(line(), tutorial->TutorialMsg[9]);
    hold("Left", 12.0f);
    EXPECT_EQ(tutorial->currentStep(), TutorialStep::FieldWork) << "a skipped lesson does not come back";
    EXPECT_EQ(line(), tutorial->TutorialMsg[9]);
}

TEST_F(Level1TutorialTest, ASecondStartHasNoTutorial) {
    // Must be stored before load(), because the tutorial decides during the scene's first frames
    // whether to run.
    harness.host().services().prefs->setInt(game::keys::kTutorial, 1);
    load();
    // Two seconds is longer than the 1.2 s in which the first hint appears on a first start, so a
    // late hint would be seen.
    harness.seconds(2.0);
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_EQ(tutorial->currentStep(), TutorialStep::None);
    EXPECT_FALSE(obj("TutorialHUD/MessageLine").activeSelf());
    for (const char* control : {"Accelerate", "Left", "Right", "Brake"}) {
        EXPECT_TRUE(button(std::string("GameLogic/Canvas/Controls/") + control).interactable) << control;
    }
    // The cultivator's place brings up the attach hint during the course; here driving onto it
    // must neither stop time nor show anything.
    moveTractor(obj("World/Yard/cultivatorr").transform().position());
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_FALSE(obj("TutorialHUD/Hint").activeSelf());
}

// Every hint text fits inside the hint panel, and every message fits its line, on a phone.
TEST_F(Level1TutorialTest, TextsFitTheirPanelsOnPhoneScreens) {
    engine::FontAtlas font;
    std::string error;
    // Without a font nothing can be measured, so the test is skipped rather than failed.
    if (!font.load(engine::findUiFont(FARMSIM_GAME_DATA), error)) GTEST_SKIP() << "no UI font: " << error;
    for (const char* scene : {"1", "4"}) {
        SCOPED_TRACE(scene);
        load(scene);
        obj("TutorialHUD/Hint").setActive(true);
        const auto& hintBox = *obj("TutorialHUD/Hint/Text").getComponent<engine::RectTransform>();
        const auto& lineBox = *obj("TutorialHUD/MessageLine").getComponent<engine::RectTransform>();
        const int hintSize = obj("TutorialHUD/Hint/Text").getComponent<engine::Text>()->fontSize;
        const int lineSize = obj("TutorialHUD/MessageLine").getComponent<engine::Text>()->fontSize;
        const auto* canvas = obj("TutorialHUD").getComponent<engine::Canvas>();
        for (const glm::vec2& screen : kPhoneScreens) {
            SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
            // Font sizes are in canvas units while screenRect gives pixels, so the size is scaled
            // before layout: 30 at a scale of 1.5 is laid out at 45 pixels.
            const float scale = canvas->scaleFactor(screen);
            const engine::ScreenRect hint = hintBox.screenRect(screen);
            for (const std::string& text : tutorial->TutorialStrings) {
                engine::TextBox box{hint.min, hint.size, 0.0f, 0.0f, true};
                const engine::TextLayout layout = font.layout(text, static_cast<float>(hintSize) * scale, box);
                // Half a pixel of slack absorbs rounding in the scaled sizes.
                EXPECT_LE(layout.extent.x, hint.size.x + 0.5f) << text;
                EXPECT_LE(layout.extent.y, hint.size.y + 0.5f) << text;
            }
            const engine::ScreenRect lineRect = lineBox.screenRect(screen);
            for (const std::string& text : tutorial->TutorialMsg) {
                engine::TextBox box{lineRect.min, lineRect.size, 0.5f, 0.5f, true};
                const engine::TextLayout layout = font.layout(text, static_cast<float>(lineSize) * scale, box);
                // A message gets a single row, so the number of lines is checked here instead of
                // the extent; an empty message passes.
                EXPECT_LE(layout.lineCount, 1) << text;
            }
        }
    }
}

// The air tutorial's spray-on hint, as the field's volume brings it up: only SPRAY and got-it can be
// pressed, on both phone shapes.
TEST_F(Level1TutorialTest, TheSprayHintLeavesOnlySprayPressable) {
    load("4");
    ASSERT_TRUE(tutorial->IsItTutorialforDrone);
    // Drops the delayed calls the tutorial has waiting, so the opening hints cannot come up in the
    // middle of this test.
    tutorial->cancelInvoke();
    // Setting the counter to the full length makes the opening pages count as read, which leaves
    // the tutorial ready for the spray hint.
    tutorial->CounterOfInt = tutorial->LengthOfInitialTutorial;
    auto* trigger = obj("World/Field/SprayZone").getComponent<game::TutorialTrigger>();
    ASSERT_NE(trigger, nullptr);
    // Fires the volume's enter event directly, so the test needs no flight to the field.
    trigger->onEnter.invoke(harness.host().log());
    EXPECT_EQ(tutorial->currentStep(), TutorialStep::SprayOnHint);
    EXPECT_EQ(timeScale(), 0.0f);
    // The default list names the tractor's driving buttons; the flight has its own, so they are
    // listed here together with the pause button.
    expectOnlyPressable("Helicopter/FlightHUD/Spray/Start", {"Helicopter/FlightHUD/EngineUp", "Helicopter/FlightHUD/Left",
                                                             "Helicopter/FlightHUD/Back", "GameLogic/Canvas/Controls/PauseButton"});
}

// The helicopter's finished field ends the air tutorial: its message line goes.
TEST_F(Level1TutorialTest, TheFinishedFieldEndsTheAirTutorialsLine) {
    load("4");
    tutorial->cancelInvoke();
    tutorial->CounterOfInt = tutorial->LengthOfInitialTutorial;
    // Checked first, because the line being off at the end proves nothing unless it was on before.
    ASSERT_TRUE(obj("TutorialHUD/MessageLine").activeSelf());
    obj("Helicopter").setActive(true);
    // Called directly in place of spraying the whole field.
    obj("Helicopter").getComponent<game::HeliController>()->FieldWorkDone();
    EXPECT_FALSE(obj("TutorialHUD/MessageLine").activeSelf());
    EXPECT_TRUE(tutorial->fieldSprayed);
}

}  // namespace

namespace {

// The tutorial's canvas follows the level's HUD (no message line over the pause or clear screen),
// but a hint always shows with its got-it button, whatever screen is up.
TEST_F(Level1TutorialTest, AHintShowsEvenWithTheHudOff) {
    load();
    auto* canvas = obj("TutorialHUD").getComponent<engine::Canvas>();
    harness.scene().findComponent<game::GameLogic>()->BackToGame();  // after a continuation no screen is on
    // The canvas follows the game's state from frame to frame, so a frame is stepped after each
    // change before enabled() is read.
    harness.frames(1);
    EXPECT_FALSE(canvas->enabled());
    // Brings the hint up by hand while the HUD is off; the canvas must come back on for it.
    tutorial->PauseDelay();
    harness.frames(1);
    EXPECT_TRUE(canvas->enabled());
    // Being enabled is not enough: the got-it button must also take the tap, or the player would
    // be stuck with time stopped.
    EXPECT_EQ(tapReaches("TutorialHUD/Hint/GotIt", kPhoneScreens[1]), &button("TutorialHUD/Hint/GotIt"));
}

}  // namespace
