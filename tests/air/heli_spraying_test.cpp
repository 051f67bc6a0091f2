// Spraying and field work: the marker starts and stops the spray, the spray counts cells, 90 %
// completes the field, the final target clears the level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "air/air_fixture.h"
#include "level/game_logic.h"
#include "level/look_at_guide.h"
#include "platform/animation/animator.h"
#include "platform/graphics/material.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/physics/box_collider.h"
#include "platform/registry/registry.h"
#include "platform/runtime/runtime.h"
#include "platform/store/settings_store.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "state/stored_keys.h"
#include "tutorial/tutorial.h"

namespace {

using air_testing::AirFixture;
using game::HeliController;

// A helicopter level without physics contacts: the tests hand the helicopter the objects it touches.
const std::string kLevel =
    air_testing::helicopterScene(R"(,
  { "name": "Level", "components": [ { "type": "GameLogic", "fields": {
      "MsgToShow": ["fly to the field", "sprayed: land"], "GameState": "Canvas/Objective/Text",
      "objectivePanel": "Canvas/Objective", "ProgressBar": "Canvas/Bar", "FadeInFadeOut": "Canvas/Fade",
      "MainCanvas": "Canvas", "ClearCanvas": "Clear", "MultiplyForPercentage": 1 } } ] },
  { "name": "Canvas", "children": [
      { "name": "Objective", "active": false, "children": [ { "name": "Text", "components": [ { "type": "Text" } ] } ] },
      { "name": "Bar", "components": [ { "type": "Image" } ] },
      { "name": "Fade", "active": false },
      { "name": "Start", "components": [ { "type": "Button" } ] },
      { "name": "Stop", "active": false, "components": [ { "type": "Button" } ] } ] },
  { "name": "Clear", "active": false },
  { "name": "Arrow", "components": [ { "type": "LookAtGuide" } ] },
  { "name": "Spray", "active": false },
  { "name": "Mist", "active": false },
  { "name": "Surface", "components": [ { "type": "MeshRenderer" } ] },
  { "name": "Target", "active": false },
  { "name": "Marker", "tag": "fieldindication", "components": [ { "type": "MeshRenderer" } ] },
  { "name": "fieldindication", "components": [ { "type": "MeshRenderer" } ] },
  { "name": "Final", "tag": "lastdrive" },
  { "name": "Cells", "grid": { "count": [40, 1], "template": { "name": "Cell", "tag": "field" } } })",
                                 R"(, "LookAtScript": "Arrow", "ThrowEffect": "Spray", "watereffect": "Mist", "filedRender": "Surface",
          "lastDrive": "Target", "CultivatedTexture": "Worked", "StartButton": "Canvas/Start", "StopButton": "Canvas/Stop")");

class HeliSprayingTest : public air_testing::AirFixture {
protected:
    // The scene name matters as well as the content: under "4" the level replaces the scene's
    // MultiplyForPercentage of 1 with 2.43.
    void SetUp() override { load(kLevel, "4"); }

    game::GameLogic& level() { return *harness.scene().findComponent<game::GameLogic>(); }
    bool on(const std::string& path) { return object(path).activeSelf(); }
    // Reads the renderer and not the active flag, because a marker is hidden by switching off its
    // drawing while its object stays in the scene.
    bool markerShown(const std::string& path) { return object(path).getComponent<engine::MeshRenderer>()->enabled(); }
    // Calls the controller's entry rule directly with the object, so no collider or physics step
    // is involved.
    void enter(const std::string& path) { heli().enterWith(object(path)); }
    void exit(const std::string& path) { heli().exitWith(object(path)); }
};

TEST_F(HeliSprayingTest, CellsTouchedBeforeTheMarkerStayAndCountLater) {
    engine::SceneObject& first = object("Cells").transform().child(0)->object();
    // The spray is not running yet. The cell must stay active and uncounted, or it would be lost
    // to the progress once the work starts.
    heli().enterWith(first);
    EXPECT_TRUE(first.activeSelf());
    EXPECT_EQ(heli().counterOfProgress, 0);

    // Entering the marker starts the work: spray and mist come on, and the guide arrow and the
    // marker's own drawing go off.
    enter("Marker");
    EXPECT_TRUE(heli().IsStarted);
    EXPECT_TRUE(heli().fieldindication);
    EXPECT_TRUE(on("Spray"));
    EXPECT_TRUE(on("Mist"));
    EXPECT_FALSE(on("Arrow"));
    EXPECT_FALSE(markerShown("Marker"));
    // The same cell again, now with the spray running: it is switched off and counted once.
    heli().enterWith(first);
    EXPECT_FALSE(first.activeSelf());
    EXPECT_EQ(heli().counterOfProgress, 1);
    EXPECT_TRUE(logged("field enter"));
}

TEST_F(HeliSprayingTest, ThirtySevenCellsAtTwoPointFourThreeAreNotEnoughAndTheThirtyEighthCompletes) {
    EXPECT_FLOAT_EQ(level().MultiplyForPercentage, 2.43f) << "scene 4 uses 2.43";
    enter("Marker");
    engine::Transform& cells = object("Cells").transform();
    // 37 x 2.43 = 89.91, just short of 90. One more cell makes 92.34, so the field completes with
    // two of the 40 cells left over.
    for (std::size_t i = 0; i < 37; ++i) heli().enterWith(cells.child(i)->object());
    EXPECT_NEAR(heli().PercentageProgress, 89.91f, 1e-3);
    EXPECT_FALSE(heli().onceTime);
    EXPECT_FALSE(on("Target"));
    EXPECT_FALSE(heli().fildworkdoneonheli());

    heli().enterWith(cells.child(37)->object());
    EXPECT_NEAR(heli().PercentageProgress, 92.34f, 1e-3);
    // The bar shows the plain percentage over 100, even though the field already counts as
    // complete.
    EXPECT_NEAR(object("Canvas/Bar").getComponent<engine::Image>()->fillAmount(), 0.9234f, 1e-4) << "not forced to full";
    EXPECT_TRUE(heli().onceTime);
    EXPECT_TRUE(heli().fildworkdoneonheli());
    EXPECT_TRUE(on("Target"));
    // Completing the field ends the spray by itself, without leaving the marker: the arrow
    // returns, the final target appears and the panel shows the second message of the level's
    // list.
    EXPECT_FALSE(heli().IsStarted);
    EXPECT_FALSE(on("Spray"));
    EXPECT_TRUE(on("Arrow"));
    EXPECT_TRUE(on("Canvas/Objective"));
    EXPECT_EQ(object("Canvas/Objective/Text").getComponent<engine::Text>()->text, "sprayed: land");
    const auto* surface = object("Surface").getComponent<engine::MeshRenderer>();
    // An assertion that stops the test, since the next line dereferences the material.
    ASSERT_NE(surface->drawMaterial(), nullptr);
    EXPECT_TRUE(surface->drawMaterial()->mainTexture);

    // After the work is done the marker no longer starts or stops anything.
    enter("Marker");
    // Completion has to block the marker's start rule, or flying back over it would set the spray
    // going again.
    EXPECT_FALSE(heli().IsStarted);
}

TEST_F(HeliSprayingTest, LeavingTheMarkerStopsTheSprayButAMarkerKnownByNameOnlyDoesNot) {
    // This object carries the marker's word as its name and has no tag. The entry rule accepts it,
    // while the exit rule does not, so the spray keeps running and the marker stays hidden.
    enter("fieldindication");
    EXPECT_TRUE(heli().IsStarted);
    EXPECT_FALSE(markerShown("fieldindication"));
    exit("fieldindication");
    EXPECT_TRUE(heli().IsStarted) << "the general exit rule compares the tag only";
    EXPECT_FALSE(markerShown("fieldindication"));

    // Now the object with the tag. Leaving it undoes the entry: the spray stops, and marker and
    // arrow show again.
    enter("Marker");
    exit("Marker");
    EXPECT_FALSE(heli().IsStarted);
    EXPECT_FALSE(on("Spray"));
    EXPECT_TRUE(markerShown("Marker"));
    EXPECT_TRUE(on("Arrow"));
    EXPECT_TRUE(heli().fieldindication) << "outside the tutorial it stays set after the first entry";
}

TEST_F(HeliSprayingTest, LeavingTheMarkerInTheAirTutorialClearsTheMarkerFlag) {
    // The scene has no tutorial of its own, so one is added here and wired to the controller by
    // hand.
    auto& tutorial = object("Level").addComponent<game::Tutorial>();
    heli().TutorialCode = &tutorial;
    // The marker known by name shows the difference: normally leaving it changes nothing, but
    // while the air tutorial runs it stops the spray and clears the flag. The first pass leaves
    // both set, and the second enters again before it checks that they are cleared.
    for (bool running : {false, true}) {
        tutorial.IsItTutorialforDrone = running;
        enter("fieldindication");
        exit("fieldindication");
        EXPECT_EQ(heli().IsStarted, !running) << running;
        EXPECT_EQ(heli().fieldindication, !running) << running;
    }
}

TEST_F(HeliSprayingTest, EnteringTheFinalTargetTwicePaysTwice) {
    auto& prefs = *harness.host().services().prefs;
    // Starting values: level 4 is also the highest one cleared, and there are no coins.
    prefs.setInt(game::keys::kLevel, 4);
    prefs.setInt(game::keys::kClear, 4);
    prefs.setInt(game::keys::kCoins, 0);
    enter("Final");
    enter("Final");
    // Each entry pays 200. The cleared level goes from 4 to 5 on the first entry and is not raised
    // again by the second.
    EXPECT_EQ(prefs.getInt(game::keys::kCoins), 400);
    EXPECT_EQ(prefs.getInt(game::keys::kClear), 5);
    EXPECT_TRUE(logged("in lastdrive"));
    // The clear screen comes up with a delay, so it is checked after the wait and not right after
    // the entry.
    harness.seconds(1.4);
    EXPECT_TRUE(on("Clear"));
}

TEST_F(AirFixture, TheHelicoptersCollidersEnterAVolumeAsOneBody) {
    // Two boxes on the helicopter, both inside the final target at once: one entry, one reward.
    load(air_testing::helicopterScene(R"(,
      { "name": "Level", "components": [ { "type": "GameLogic" } ] },
      { "name": "Final", "tag": "lastdrive", "position": [0, 0, 30], "components": [ { "type": "BoxCollider", "fields": { "size": [6, 6, 6], "isTrigger": true } } ] })",
                                      ""),
         "4");
    // A second box one unit further along z. With the helicopter at z = 30 both centres lie inside
    // the target, which spans 27 to 33, so separate entries per collider would pay 400 at once.
    heli().gameObject().addComponent<engine::BoxCollider>().center = {0, 0, 1};
    auto& prefs = *harness.host().services().prefs;
    prefs.setInt(game::keys::kLevel, 4);
    for (int entry = 1; entry <= 2; ++entry) {
        // Placed there directly; the frames that follow give the physics time to notice the
        // overlap and report it.
        heli().transform().setPosition({0, 0, 30});
        harness.frames(3);
        EXPECT_EQ(prefs.getInt(game::keys::kCoins), 200 * entry) << entry;
        // Back outside the target, so that the next pass is a new entry. The total then has to be
        // 400, which shows that one reward per visit does not mean one reward per level.
        heli().transform().setPosition({0, 10, 0});
        harness.frames(3);
    }
}

TEST_F(AirFixture, HittingARestrictObstacleRestartsItsAnimation) {
    load(air_testing::helicopterScene(R"(,
      { "name": "restrict", "position": [0, 10, 3], "components": [ { "type": "BoxCollider", "fields": { "size": [4, 4, 1] } },
          { "type": "Animator", "fields": { "controller": "ObjectivePanel" } } ] },
      { "name": "Other", "position": [0, 10, -3], "components": [ { "type": "BoxCollider", "fields": { "size": [4, 4, 1] } },
          { "type": "Animator", "fields": { "controller": "ObjectivePanel" } } ] })"));
    // Lets the animation run on first, since a restart can be seen only once the state time is
    // well above zero.
    harness.seconds(0.5);
    auto& obstacle = *object("restrict").getComponent<engine::Animator>();
    auto& other = *object("Other").getComponent<engine::Animator>();
    ASSERT_GT(obstacle.stateTime(), 0.3f);
    body().setVelocity({0, 0, 4});
    // Stops at the first step that shows the restart and gives up after 30, in which case the
    // check below fails.
    for (int i = 0; i < 30 && obstacle.stateTime() > 0.1f; ++i) step();
    EXPECT_LT(obstacle.stateTime(), 0.1f) << "restarted by the hit";
    EXPECT_TRUE(object("restrict").activeSelf());

    // Anything else is only hit.
    const float before = other.stateTime();
    // Back to the middle, because the first run ended against the other obstacle.
    heli().transform().setPosition({0, 10, 0});
    body().setVelocity({0, 0, -4});
    for (int i = 0; i < 30; ++i) step();
    EXPECT_GT(heli().transform().position().z, -2.6f) << "it did hit";
    EXPECT_FLOAT_EQ(other.stateTime(), before);
}

// Whichever of the pair shows when the field is done (STOP after a press of SPRAY, or the locked
// SPRAY of a level whose spray starts by itself), it goes: neither can do anything for the level any more.
TEST_F(HeliSprayingTest, TheFieldDonePutsBothSprayButtonsAway) {
    for (const bool pressedSpray : {true, false}) {
        SCOPED_TRACE(pressedSpray ? "STOP showing" : "SPRAY showing");
        // Loads the level afresh for each pass, because the first pass leaves its field finished
        // and its cells switched off.
        load(kLevel, "4");
        // Past the tenth of a second after which the buttons get locked, so the second pass starts
        // with SPRAY visible but locked.
        harness.seconds(0.15);
        if (pressedSpray) heli().TurnffnSprayButton();
        enter("Marker");
        engine::Transform& cells = object("Cells").transform();
        for (std::size_t i = 0; i < 38; ++i) heli().enterWith(cells.child(i)->object());
        // Checks `onceTime` and not the field-done flag: that flag outlives a load and would
        // already be true in the second pass.
        ASSERT_TRUE(heli().onceTime);
        for (const char* path : {"Canvas/Start", "Canvas/Stop"}) {
            const engine::Button& button = *object(path).getComponent<engine::Button>();
            // Both parts must be false: the button is hidden and cannot be pressed either.
            EXPECT_FALSE(button.gameObject().activeSelf() || button.interactable) << path;
        }
    }
}

TEST_F(HeliSprayingTest, SprayButtonsAreLockedAfterATenthAndTheBindingsSwapThem) {
    auto& start = *object("Canvas/Start").getComponent<engine::Button>();
    auto& stop = *object("Canvas/Stop").getComponent<engine::Button>();
    harness.seconds(0.15);
    EXPECT_FALSE(start.interactable);
    EXPECT_FALSE(stop.interactable);
    EXPECT_TRUE(start.gameObject().activeSelf()) << "visibility is unchanged";
    // Go by the effect and not by the name: this binding hides Start and shows Stop, unlocked.
    // TurnOnSprayButton() does the reverse.
    heli().TurnffnSprayButton();
    EXPECT_FALSE(start.gameObject().activeSelf());
    EXPECT_TRUE(stop.gameObject().activeSelf() && stop.interactable);
    heli().TurnOnSprayButton();
    EXPECT_TRUE(start.gameObject().activeSelf() && start.interactable);
    EXPECT_FALSE(stop.gameObject().activeSelf() || stop.interactable);
}

TEST_F(HeliSprayingTest, TheFieldDoneFlagOutlivesALevelLoadInTheSameRun) {
    enter("Marker");
    engine::Transform& cells = object("Cells").transform();
    for (std::size_t i = 0; i < 38; ++i) heli().enterWith(cells.child(i)->object());
    ASSERT_TRUE(heli().fildworkdoneonheli());
    // A different scene in the same run: the controller is new, but the run state stays.
    load(kLevel, "7");
    EXPECT_TRUE(heli().fildworkdoneonheli());
    EXPECT_TRUE(harness.runtime().runState().get<game::HelicopterFlags>().fildworkdoneonheli) << "kept on the run state";
    // Progress belongs to the level and starts over, so the new field can be worked even though
    // the flag still says done.
    EXPECT_FALSE(heli().onceTime);
    EXPECT_EQ(heli().counterOfProgress, 0);
}

}  // namespace
