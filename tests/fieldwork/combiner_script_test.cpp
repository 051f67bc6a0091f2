/*
 * Drives a full cultivator level through the combinerScript component in a small scene: attach the
 * implement, work the field cell by cell, detach, drive home. The fixture loads the scene text,
 * finds the script and the level logic in it, and moves the tractor by hand, so that trigger boxes
 * are entered and left as in play. Attaching and detaching are called directly, in place of button
 * presses, and work only while the tractor stands in the matching trigger. The milestones build on
 * each other, so the later tests first attach and, where needed, work 38 cells before their own
 * checks. What is checked is mostly what a player would notice: shown objects, objective text, the
 * progress bar, the implement's angle and the soil track.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "fieldwork/combiner_script.h"
#include "level/game_logic.h"
#include "level/look_at_guide.h"
#include "platform/graphics/material.h"
#include "platform/graphics/renderer.h"
#include "platform/graphics/texture.h"
#include "platform/graphics/trail_renderer.h"
#include "platform/physics/box_collider.h"
#include "platform/registry/registry.h"
#include "platform/render/scene_collector.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene.h"
#include "platform/store/settings_store.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "register_game.h"
#include "state/run_flags.h"
#include "state/stored_keys.h"
#include "support/scene_harness.h"
#include "tutorial/tutorial.h"

namespace {

using game::combinerScript;

// Gives the harness the game's component types, so that names in the scene text such as
// "combinerScript" and "GameLogic" can be turned into components.
void registerForTest(engine::Registry& registry) { game::registerGameComponents(registry); }

// A small cultivator level: the tractor (a kinematic body with a trigger box and the implement's box),
// the loose cultivator, the field gate, 40 cells two units apart, the detach zone and the final
// destination. The tractor is moved by hand; each move is followed by a few physics steps.
constexpr const char* kScene = R"({ "objects": [
  { "name": "Level", "components": [ { "type": "GameLogic", "fields": {
      "AllTractor": ["Tractor"], "MsgToShow": ["to the cultivator", "work the field", "detach it", "drive home"],
      "GameState": "Canvas/Objective/Text", "objectivePanel": "Canvas/Objective", "ProgressBar": "Canvas/Bar",
      "GoodJob": "Canvas/GoodJob", "FadeInFadeOut": "Canvas/Fade", "FieldIndication": "FieldMarker",
      "LevelProgressCheck": "Canvas/Progress", "LastDes": "LastDes", "SceneObjToAttach": "AttachZone",
      "SceneObjToDEAttach": "DetachZone", "attachButton": "Canvas/Attach", "DEattachButton": "Canvas/Detach",
      "CultivatorToOnOff": "Cultivator", "PostionOfTractorDeattach": "DetachSpot", "MainCanvas": "Canvas",
      "fieldMeshRendrer": "FieldSurface" } } ] },
  { "name": "Canvas", "children": [
      { "name": "Objective", "active": false, "children": [ { "name": "Text", "components": [ { "type": "Text" } ] } ] },
      { "name": "Bar", "components": [ { "type": "Image", "fields": { "fillAmount": 0.5 } } ] },
      { "name": "GoodJob", "active": false },
      { "name": "Fade", "active": false },
      { "name": "Progress", "active": false },
      { "name": "Attach", "active": false, "components": [ { "type": "Button", "fields": { "interactable": false } } ] },
      { "name": "Detach", "active": false, "components": [ { "type": "Button", "fields": { "interactable": false } } ] } ] },
  { "name": "Tractor", "active": false, "position": [0, 0, -20], "components": [
      { "type": "Rigidbody", "fields": { "isKinematic": true, "useGravity": false } },
      { "type": "VehicleController" },
      { "type": "BoxCollider", "fields": { "isTrigger": true, "size": [1, 1, 1] } },
      { "type": "BoxCollider", "enabled": false, "fields": { "size": [0.2, 0.2, 0.2], "center": [0, -3, 0] } },
      { "type": "combinerScript", "fields": {
          "ArrowguideScript": "Arrow", "startRotationOfMachine": 350, "ValueOfXRotation": 20,
          "HalObj": "Tractor/Mounted", "RotationOfmachine": "Tractor/Pivot", "Sphere": ["Tractor/Dust"],
          "lINEENAblw": "Tractor/Track", "rs": "Tractor/Spinner" } } ],
    "children": [
      { "name": "Mounted", "active": false },
      { "name": "Pivot" },
      { "name": "Dust", "active": false },
      { "name": "Spinner", "components": [ { "type": "Animator", "enabled": false } ] },
      { "name": "Track", "active": false, "components": [ { "type": "TrailRenderer", "enabled": false } ] } ] },
  { "name": "Arrow", "components": [ { "type": "LookAtGuide", "fields": { "AllPoints": ["Route/0"], "toStopPoint": [9, 9, 9, 9] } } ] },
  { "name": "Route", "children": [ { "name": "0", "tag": "target", "position": [0, 0, 500] } ] },
  { "name": "Cultivator", "position": [0, 0, 0], "children": [
      { "name": "cultivatorr", "components": [ { "type": "BoxCollider", "fields": { "isTrigger": true } } ] } ] },
  { "name": "AttachZone", "position": [0, 0, 0], "components": [ { "type": "BoxCollider", "fields": { "isTrigger": true, "size": [0.1, 0.1, 0.1] } } ],
    "children": [ { "name": "Ring" }, { "name": "Marker" } ] },
  { "name": "FieldMarker", "tag": "fieldindication", "active": false, "position": [0, 50, 0] },
  { "name": "FieldGate", "position": [90, 0, 0], "children": [
      { "name": "enter", "components": [ { "type": "BoxCollider", "fields": { "isTrigger": true } } ] },
      { "name": "exit", "active": false, "position": [0, 0, 20], "components": [ { "type": "BoxCollider", "fields": { "isTrigger": true } } ] } ] },
  { "name": "FieldSurface", "position": [100, -5, 0], "components": [ { "type": "MeshRenderer" } ] },
  { "name": "Cells", "position": [100, 0, 0], "grid": { "count": [8, 5], "spacing": [2, 2], "name": "Cell {i}",
      "template": { "name": "Cell", "tag": "field", "components": [ { "type": "BoxCollider", "fields": { "isTrigger": true, "size": [1, 0.2, 1] } } ] } } },
  { "name": "DetachZone", "position": [0, 0, 60], "children": [
      { "name": "deattachyy", "components": [ { "type": "BoxCollider", "fields": { "isTrigger": true } } ] } ] },
  { "name": "DetachSpot", "position": [5, 0, 70] },
  { "name": "LastDes", "active": false },
  { "name": "Home", "tag": "lastdrive", "position": [0, 0, 90], "components": [ { "type": "BoxCollider", "fields": { "isTrigger": true } } ] }
] })";

// Holds one harness for a whole test and the two components looked up in the scene loaded last. A
// test must call load(), or harness.loadText() itself, before using the scene. After loadText()
// alone, combiner and level are still null.
class CombinerScriptTest : public testing::Test {
protected:
    explicit CombinerScriptTest() : harness(registerForTest) {}

    // Loads the level under a scene name, which stands for the level number in the tutorial key
    // test, and refreshes both component pointers. It can be called again within a test, and
    // anything looked up in the earlier scene must then be looked up anew. It returns void because
    // the ASSERT macros need that; a failed one leaves only this function, not the calling test.
    void load(const std::string& sceneName = "1", bool withTutorial = false) {
        std::string text = kScene;
        if (withTutorial) {
            const std::string tutorial = R"({ "name": "Tutorial", "components": [ { "type": "Tutorial", "fields": {
                "tutorialImg": "HintPanel", "DeattachytutorialObj": "DetachHint", "TutorialCultivatorDEAttachy": "DetachMarker",
                "TutorialText": "Line", "TutorialMsg": ["0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "detach here"] } } ] },
                { "name": "HintPanel", "components": [ { "type": "RectTransform" } ] },
                { "name": "DetachHint", "active": false }, { "name": "DetachMarker", "active": false },
                { "name": "Line", "components": [ { "type": "Text" } ] },)";
            // The tutorial objects go in just before the "Level" object, and their text ends in a
            // comma so that the array stays well formed. The search text has to match the spelling
            // in kScene exactly, spaces included.
            text.insert(text.find("{ \"name\": \"Level\""), tutorial);
        }
        harness.loadText(text, sceneName);
        // Two frames let the components start, so the lookups and the checks that follow see the
        // state after scene start.
        harness.frames(2);
        combiner = harness.scene().findComponent<combinerScript>();
        level = harness.scene().findComponent<game::GameLogic>();
        ASSERT_NE(combiner, nullptr);
        ASSERT_NE(level, nullptr);
    }
    engine::SceneObject& obj(const std::string& path) { return harness.object(path); }
    engine::SceneObject& tractor() { return obj("Tractor"); }
    // Puts the tractor at a place and lets the physics see it there.
    void driveTo(const glm::vec3& position) {
        // The tractor jumps rather than drives, so it touches only what is at the target and
        // nothing on the way. Its trigger box and a cell's box are both 1 wide and the cells are 2
        // apart: at one cell's centre the boxes reach 0.5 + 0.5 = 1 towards the next, so each stop
        // meets a single cell.
        tractor().transform().setPosition(position);
        harness.frames(3);
    }
    void driveTo(const std::string& path) { driveTo(obj(path).transform().position()); }
    // This spot is clear of every trigger box in the scene, so going there ends whatever contact
    // the tractor had.
    void driveAway() { driveTo(glm::vec3(-50.0f, 0.0f, -50.0f)); }
    // Mirrors the grid in the scene text, 8 cells along x and 5 along z, starting at (100, 0, 0).
    // Cell 37 has column 37 % 8 = 5 and row 37 / 8 = 4, which gives (110, 0, 8). A change to the
    // grid's position, count or spacing has to be made here too.
    glm::vec3 cell(int i) const { return {100.0f + 2.0f * static_cast<float>(i % 8), 0.0f, 2.0f * static_cast<float>(i / 8)}; }
    float bar() { return obj("Canvas/Bar").getComponent<engine::Image>()->fillAmount(); }
    std::string objective() { return obj("Canvas/Objective/Text").getComponent<engine::Text>()->text; }
    bool shown(const std::string& path) { return obj(path).activeSelf(); }
    // Touching the implement comes first, because the attach call does nothing outside its
    // trigger. Driving away afterwards leaves the tractor outside all triggers, so the next drive
    // is a fresh entry.
    void attach() {
        driveTo("Cultivator");
        combiner->AttachCultivatorFunInCombiner();
        driveAway();
    }
    // The angle in degrees, as the checks expect it: a pose just below zero reads as 350 or 355,
    // not as -10 or -5.
    float pivotX() { return obj("Tractor/Pivot").transform().localEulerAngles().x; }

    testing_support::SceneHarness harness;
    // Both point into the current scene and are not owned here; load() sets them again for each
    // scene.
    combinerScript* combiner = nullptr;
    game::GameLogic* level = nullptr;
};

TEST_F(CombinerScriptTest, SceneStartClearsTheFlagsAndRestsTheImplement) {
    // The flags belong to the runtime's run state, not to the scene, so the reference taken before
    // loading is still good afterwards. Filling them with true first shows that the scene start
    // clears them.
    auto& flags = harness.runtime().runState().get<game::CultivatorMilestones>().eventbool;
    flags.fill(true);
    load();
    EXPECT_EQ(flags, (std::array<bool, 4>{}));
    EXPECT_FALSE(combiner->IsMachineAttached);
    EXPECT_EQ(combiner->gamemangager.get(), level);
    EXPECT_NEAR(pivotX(), 350.0f, 1e-3f);
    // The scene text sets the bar to 0.5, so zero here means that the start has reset it.
    EXPECT_FLOAT_EQ(bar(), 0.0f);
    ASSERT_EQ(combiner->AllBox.size(), 2u);
    // The script gathers the tractor's boxes in the order of the scene text: the trigger box
    // first, the implement's box last. Other tests rely on this when they read AllBox.back() as
    // the implement's box.
    EXPECT_EQ(combiner->AllBox.back().get(), tractor().getComponents<engine::BoxCollider>().back());
}

TEST_F(CombinerScriptTest, TutorialKeyIsFourFromLevelTwoOn) {
    for (const auto& [scene, expected] : {std::pair{"1", 0}, std::pair{"2", 4}, std::pair{"7", 4}}) {
        // Stored settings outlast a scene, so the key is removed before each load; otherwise the 4
        // written for level 2 could pass for the result of level 7.
        harness.host().services().prefs->deleteKey(game::keys::kTutorial);
        load(scene);
        EXPECT_EQ(harness.host().services().prefs->getInt(game::keys::kTutorial), expected) << scene;
    }
}

TEST_F(CombinerScriptTest, ArrowIsHiddenForTheFirstTenthsWithoutTheTutorialKey) {
    harness.loadText(kScene, "1");
    harness.frames(2);  // started
    EXPECT_FALSE(shown("Arrow"));
    // The two waits bracket the delay: the arrow is still hidden after 0.25 s and is shown after
    // 0.35 s in all.
    harness.seconds(0.25);
    EXPECT_FALSE(shown("Arrow"));
    harness.seconds(0.1);
    EXPECT_TRUE(shown("Arrow"));
}

TEST_F(CombinerScriptTest, AttachWorksOnlyAtTheImplementAndItsGateClearsOnLeaving) {
    load();
    // Three tries at the same call: before any contact, after contact has ended, and during
    // contact. Only the last may attach, so the gate has to follow the present contact and not
    // remember an earlier one.
    combiner->AttachCultivatorFunInCombiner();
    EXPECT_FALSE(combiner->IsMachineAttached) << "never touched the implement";

    driveTo("Cultivator");
    EXPECT_TRUE(combiner->InAttachTriggerStayBool);
    EXPECT_TRUE(shown("Canvas/Attach"));
    EXPECT_TRUE(obj("Canvas/Attach").getComponent<engine::Button>()->interactable);
    driveAway();
    EXPECT_FALSE(combiner->InAttachTriggerStayBool);
    EXPECT_FALSE(shown("Canvas/Attach"));
    combiner->AttachCultivatorFunInCombiner();
    EXPECT_FALSE(combiner->IsMachineAttached) << "left the implement";
    EXPECT_FALSE(combiner->eventbool()[0]);

    driveTo("Cultivator");
    combiner->AttachCultivatorFunInCombiner();
    EXPECT_TRUE(combiner->IsMachineAttached);
    // The milestone flags fill in order: index 0 for attaching, 1 for the finished field, 2 for
    // detaching. The objective text moves along with them through MsgToShow, here to its second
    // entry.
    EXPECT_TRUE(combiner->eventbool()[0]);
    EXPECT_EQ(objective(), "work the field");
    EXPECT_TRUE(shown("Canvas/Objective"));
    // The loose cultivator and the mounted one are separate objects. Attaching hides the first and
    // shows the second, and detaching swaps them back.
    EXPECT_FALSE(shown("Cultivator"));
    EXPECT_FALSE(shown("Cultivator/cultivatorr"));
    EXPECT_TRUE(shown("Tractor/Mounted"));
    EXPECT_TRUE(shown("FieldMarker"));
    EXPECT_TRUE(shown("Canvas/Progress"));
    EXPECT_FALSE(shown("Canvas/Attach"));
    EXPECT_TRUE(combiner->AllBox.back()->enabled()) << "the implement's box";
}

TEST_F(CombinerScriptTest, CellsCountOnlyWhileAttachedAndEachOnce) {
    load();
    // Passing over the cells without the implement must neither count them nor hide them, since
    // the same five are needed again once it is attached.
    for (int i = 0; i < 5; ++i) driveTo(cell(i));
    EXPECT_EQ(combiner->counterOfProgress, 0) << "not attached";
    EXPECT_TRUE(shown("Cells/Cell 0"));

    attach();
    for (int i = 0; i < 5; ++i) driveTo(cell(i));
    EXPECT_EQ(combiner->counterOfProgress, 5) << "the same cells count once attached";
    EXPECT_FALSE(shown("Cells/Cell 0"));
    // A counted cell is hidden, so coming back to it finds nothing to enter.
    driveTo(cell(0));
    driveTo(cell(3));
    EXPECT_EQ(combiner->counterOfProgress, 5) << "a cell entered twice counts once";
    // Each cell adds 2.43 percent, so five give 12.15, and the bar, which runs from 0 to 1, shows
    // 0.1215.
    EXPECT_NEAR(combiner->PercentageProgress, 5 * 2.43f, 1e-4f);
    EXPECT_NEAR(bar(), 5 * 2.43f / 100.0f, 1e-6f);
}

TEST_F(CombinerScriptTest, ThirtySeventhCellLeavesTheFieldJustShortAndTheThirtyEighthCompletesIt) {
    load();
    auto worked = std::make_shared<engine::Texture>();
    // The test supplies its own texture so that it can check by identity that the field surface
    // gets exactly this one when the field is done.
    level->CultivatedTexture = worked;
    attach();
    // Entering through the gate makes the script remember that entry's box; the check near the end
    // that the box is switched off depends on this stop.
    driveTo("FieldGate/enter");
    // 37 cells give 37 * 2.43 = 89.91, which is not yet enough. One more would make 92.34, but
    // reaching the goal sets the progress to 100 at once, so the player never has to find the last
    // two of the 40 cells.
    for (int i = 0; i < 37; ++i) driveTo(cell(i));
    EXPECT_EQ(combiner->counterOfProgress, 37);
    EXPECT_NEAR(combiner->PercentageProgress, 89.91f, 1e-3f);
    EXPECT_NEAR(bar(), 0.8991f, 1e-5f);
    EXPECT_FALSE(combiner->onceTime);
    EXPECT_FALSE(combiner->eventbool()[1]);

    driveTo(cell(37));
    EXPECT_TRUE(combiner->onceTime);
    EXPECT_FLOAT_EQ(combiner->PercentageProgress, 100.0f);
    EXPECT_FLOAT_EQ(bar(), 1.0f) << "the bar jumps to full";
    EXPECT_TRUE(combiner->eventbool()[1]);
    EXPECT_EQ(objective(), "detach it");
    EXPECT_TRUE(shown("DetachZone"));
    EXPECT_FALSE(shown("FieldMarker"));
    EXPECT_TRUE(shown("Canvas/GoodJob"));
    const engine::Material& look = obj("FieldSurface").getComponent<engine::Renderer>()->material();
    EXPECT_EQ(look.mainTexture, worked);
    EXPECT_EQ(look.mainTextureScale, glm::vec2(10.0f, 10.0f));
    EXPECT_FLOAT_EQ(obj("Tractor/Track").getComponent<engine::TrailRenderer>()->time, 0.1f);
    EXPECT_FALSE(shown("Tractor/Dust"));
    EXPECT_FALSE(obj("FieldGate/enter").getComponent<engine::BoxCollider>()->enabled()) << "the entry used";

    // Cell 38 is still there, but with the field done it is neither counted nor hidden.
    driveTo(cell(38));
    EXPECT_EQ(combiner->counterOfProgress, 38) << "no counting after the field is done";
    EXPECT_TRUE(shown("Cells/Cell 38"));
    harness.seconds(5.1);
    EXPECT_FALSE(shown("Canvas/GoodJob")) << "the good-job message goes after 5 s";
}

TEST_F(CombinerScriptTest, DetachWorksOnlyInTheDetachZoneAndItsGateClearsOnLeaving) {
    load();
    attach();
    // 38 cells are the least that complete the field. The ASSERT below stops the test if they did
    // not, as the detach steps would then mean nothing.
    for (int i = 0; i < 38; ++i) driveTo(cell(i));
    ASSERT_TRUE(combiner->onceTime);
    // The same three tries as for attaching: never in the zone, after leaving it, and inside it.
    combiner->DettahCultivatorFinInCombiner();
    EXPECT_FALSE(combiner->eventbool()[2]) << "never in the zone";

    driveTo("DetachZone");
    EXPECT_TRUE(combiner->InDEAttachTriggerStayBool);
    EXPECT_TRUE(shown("Canvas/Detach"));
    driveAway();
    EXPECT_FALSE(combiner->InDEAttachTriggerStayBool);
    EXPECT_FALSE(shown("Canvas/Detach"));
    combiner->DettahCultivatorFinInCombiner();
    EXPECT_FALSE(combiner->eventbool()[2]) << "left the zone";

    driveTo("DetachZone");
    combiner->DettahCultivatorFinInCombiner();
    EXPECT_TRUE(combiner->eventbool()[2]);
    // Compared exactly, and before another frame runs: detaching sets the vehicle down on the
    // DetachSpot object at (5, 0, 70) straight away.
    EXPECT_EQ(tractor().transform().position(), obj("DetachSpot").transform().position()) << "the active vehicle";
    EXPECT_EQ(objective(), "drive home");
    EXPECT_TRUE(shown("LastDes"));
    EXPECT_TRUE(shown("Cultivator"));
    EXPECT_FALSE(shown("Tractor/Mounted"));
    EXPECT_FALSE(combiner->AllBox.back()->enabled());
    // The attach zone's box and marker go off as well, so the place where the implement was picked
    // up no longer takes part.
    EXPECT_FALSE(obj("AttachZone").getComponent<engine::BoxCollider>()->enabled());
    EXPECT_FALSE(shown("AttachZone/Marker"));
    EXPECT_FALSE(shown("Canvas/Detach"));
}

TEST_F(CombinerScriptTest, FieldEntryLowersAndExitRaisesTheImplementOverHalfASecond) {
    load();
    // The first entry is made without the implement and must leave the gate, the dust and the
    // angle alone. The gate therefore stays usable for the real entry below.
    driveTo("FieldGate/enter");
    EXPECT_TRUE(shown("FieldGate/enter")) << "entry while not attached: nothing happens";
    EXPECT_FALSE(shown("Tractor/Dust"));
    EXPECT_NEAR(pivotX(), 350.0f, 1e-3f);

    attach();
    // Without this wait the delayed switch-on could show the arrow again after the entry has
    // hidden it, and the check below would fail.
    harness.seconds(0.5);  // the arrow's delayed switch-on has passed
    driveTo("FieldGate/enter");
    // The gate's two halves take turns: going in hides "enter" and shows "exit", and going out
    // swaps them back, so the field can be entered again.
    EXPECT_FALSE(shown("FieldGate/enter"));
    EXPECT_TRUE(shown("FieldGate/exit"));
    EXPECT_FALSE(shown("Arrow"));
    EXPECT_FALSE(shown("FieldMarker"));
    EXPECT_TRUE(shown("Canvas/Progress"));
    EXPECT_TRUE(shown("Tractor/Dust"));
    EXPECT_TRUE(shown("Tractor/Track"));
    EXPECT_TRUE(obj("Tractor/Track").getComponent<engine::TrailRenderer>()->enabled());
    EXPECT_TRUE(combiner->rs->enabled()) << "the working rotation";
    EXPECT_EQ(combiner->BxOfEnter.get(), obj("FieldGate/enter").getComponent<engine::BoxCollider>());
    // The track grows over the field surface only: the gateway and the headlands are meadow.
    const auto& track = *obj("Tractor/Track").getComponent<engine::TrailRenderer>();
    // The gate stands at x = 90, well off the surface around (100, 0), so the track is switched on
    // but does not grow yet. The next stop, 0.2 and 0.3 from the surface's centre, lies on it.
    EXPECT_FALSE(track.emitting);
    driveTo(glm::vec3(100.2f, 0.0f, 0.3f));
    EXPECT_TRUE(track.emitting);
    // Part of the half second has passed, so the angle must have left 350 without having reached
    // 20. Both checks are needed: one rules out a turn that has not begun, the other one that
    // jumps to its end.
    harness.seconds(0.2);
    EXPECT_GT(std::abs(pivotX() - 20.0f), 1.0f) << "still turning from 350 to 20";
    EXPECT_GT(std::abs(pivotX() - 350.0f), 1.0f);
    // A whole second at time scale 0 must not move the implement. Afterwards the turn goes on from
    // where it was held, and the 0.2 s before plus 0.35 s now exceed the half second it takes.
    harness.setTimeScale(0.0f);
    const float held = pivotX();
    harness.seconds(1.0);
    EXPECT_FLOAT_EQ(pivotX(), held) << "game time";
    harness.setTimeScale(1.0f);
    harness.seconds(0.35);
    EXPECT_NEAR(pivotX(), 20.0f, 1e-2f);

    driveTo("FieldGate/exit");
    EXPECT_FALSE(shown("FieldGate/exit"));
    EXPECT_TRUE(shown("FieldGate/enter"));
    EXPECT_TRUE(shown("Arrow"));
    EXPECT_FALSE(shown("Tractor/Dust"));
    // The soil worked so far stays drawn; the track only stops growing.
    EXPECT_TRUE(shown("Tractor/Track"));
    EXPECT_FALSE(obj("Tractor/Track").getComponent<engine::TrailRenderer>()->emitting);
    EXPECT_FALSE(combiner->rs->enabled());
    harness.seconds(0.2);
    EXPECT_GT(std::abs(pivotX() - 355.0f), 1.0f);
    harness.seconds(0.35);
    // Leaving the field raises the implement to 355, a pose of its own and not the resting 350
    // from the scene start.
    EXPECT_NEAR(pivotX(), 355.0f, 1e-2f);
}

// The implement is as wide as the track: driven along the field's side, its half over the meadow
// lays no soil there. The field surface here is 1 m across at (100, 0); the track 1 m wide.
TEST_F(CombinerScriptTest, TheTrackIsCutAtTheFieldsEdgeWhenDrivenAlongItsSide) {
    load();
    auto& track = *obj("Tractor/Track").getComponent<engine::TrailRenderer>();
    // The scene text names no clip area for the track, so this link to the field surface is made
    // by the game's code when the level starts.
    EXPECT_EQ(track.clipArea.get(), &obj("FieldSurface"));
    track.alignToGround = true;
    // With a width of 1 and the tractor at z = 0.3, the uncut track would reach from -0.2 to 0.8,
    // while the surface ends at 0.5. The outer 0.3 is what has to be cut off.
    track.width = track.endWidth = 1.0f;
    attach();
    harness.seconds(0.5);
    driveTo("FieldGate/enter");
    // Small steps along x give the trail several points to build a strip from, all within the
    // surface's 99.5 to 100.5. The bound of 100.41 leaves room for rounding, so that the stop at
    // about 100.4 is not lost.
    for (float x = 99.6f; x <= 100.41f; x += 0.1f) driveTo(glm::vec3(x, 0.0f, 0.3f));  // 0.2 m from the edge
    ASSERT_TRUE(track.emitting);
    std::vector<std::vector<engine::RibbonVertex>> strips;
    engine::collectTrails(harness.runtime(), glm::vec3(100.0f, 50.0f, 0.0f), strips);
    ASSERT_EQ(strips.size(), 1u);
    float reach = 0.0f;
    for (const engine::RibbonVertex& v : strips[0]) {
        EXPECT_LE(std::abs(v.position.x - 100.0f), 0.5f + 1e-4f);
        EXPECT_LE(std::abs(v.position.z), 0.5f + 1e-4f);
        reach = std::max(reach, v.position.z);
    }
    // The limits in the loop would also hold for a strip that is cut too short; this check demands
    // that the soil reaches the edge itself.
    EXPECT_NEAR(reach, 0.5f, 1e-4f) << "worked up to the edge";
}

TEST_F(CombinerScriptTest, ExitRaisesEvenWhenNotAttachedAndEntryLowersAgainAfterTheFieldIsDone) {
    load();
    // The exit and the dust are inactive in the scene and normally come on with an attached entry.
    // They are switched on by hand here, so that the exit can be met without the implement.
    obj("FieldGate/exit").setActive(true);
    obj("Tractor/Dust").setActive(true);
    driveTo("FieldGate/exit");
    harness.seconds(0.6);
    EXPECT_NEAR(pivotX(), 355.0f, 1e-2f);
    EXPECT_FALSE(shown("Tractor/Dust"));

    attach();
    for (int i = 0; i < 38; ++i) driveTo(cell(i));
    ASSERT_TRUE(combiner->onceTime);
    // The gate was not used before the field was finished, so its box is still on. An entry used
    // earlier would have been switched off on completion, and this drive would then touch nothing.
    driveTo("FieldGate/enter");
    harness.seconds(0.6);
    EXPECT_NEAR(pivotX(), 20.0f, 1e-2f);
    EXPECT_TRUE(shown("Tractor/Dust"));
}

TEST_F(CombinerScriptTest, RotateTogglesTheRestingPoseAndPutsItsObjectAtTheOrigin) {
    load();
    // Starts away from the origin, so that the first call shows that the tractor is really moved
    // there.
    driveTo(glm::vec3(3.0f, 0.0f, 4.0f));
    // The scene starts at 350, so the first call goes to 10 and each further call switches between
    // the two. The pose is there at once, with no frames run in between.
    for (const float expected : {10.0f, 350.0f, 10.0f}) {
        combiner->rotate();
        EXPECT_NEAR(pivotX(), expected, 1e-3f);
        EXPECT_EQ(tractor().transform().position(), glm::vec3(0.0f));
    }
}

TEST_F(CombinerScriptTest, FinalDestinationPaysTheLevel) {
    auto& prefs = *harness.host().services().prefs;
    // Level and coins are stored before loading, so the scene starts with them in place.
    prefs.setInt(game::keys::kLevel, 1);
    prefs.setInt(game::keys::kCoins, 10);
    load();
    // The tractor goes straight home without attaching or working anything, and is still paid: 10
    // coins become 60, so the reward for level 1 is 50.
    driveTo("Home");
    EXPECT_EQ(prefs.getInt(game::keys::kCoins), 60);
}

TEST_F(CombinerScriptTest, TutorialIsToldOnlyWhenPresentAndRunning) {
    load("1", true);
    auto* tutorial = harness.scene().findComponent<game::Tutorial>();
    ASSERT_EQ(combiner->tutorialCode.get(), tutorial) << "found at scene start";
    // The tutorial is set running by hand. Finding it in the scene is not enough for the attach
    // hint to be handled, as the second half of this test shows.
    tutorial->IsItTutorial = true;
    driveTo("Cultivator");
    harness.setTimeScale(0.0f);  // the tutorial's attach hint pauses the game
    // With the tutorial running, attaching also closes the hint panel and sets the time scale back
    // to 1, which ends the pause made just above.
    combiner->AttachCultivatorFunInCombiner();
    EXPECT_FALSE(shown("HintPanel"));
    EXPECT_FLOAT_EQ(harness.time().timeScale(), 1.0f);
    driveAway();
    for (int i = 0; i < 38; ++i) driveTo(cell(i));
    EXPECT_TRUE(shown("DetachHint"));
    EXPECT_TRUE(shown("DetachMarker"));
    // "detach here" is the entry at index 10 of TutorialMsg, the last one; finishing the field
    // brings it up together with the hint and the marker.
    EXPECT_EQ(obj("Line").getComponent<engine::Text>()->text, "detach here");

    // A tutorial that is not running hears only of the field: its detach marker comes on.
    load("1", true);
    attach();
    for (int i = 0; i < 38; ++i) driveTo(cell(i));
    EXPECT_TRUE(shown("DetachMarker"));
    EXPECT_FALSE(shown("DetachHint"));
    // Here attaching has left the panel open and the text line is still empty, since the running
    // flag was not set after this load.
    EXPECT_TRUE(shown("HintPanel"));
    EXPECT_EQ(obj("Line").getComponent<engine::Text>()->text, "");
}

}  // namespace
