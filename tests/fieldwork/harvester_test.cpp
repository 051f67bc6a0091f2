/*
 * Drives a harvester through a small scene held as JSON text and checks what its harvesting
 * component does to the scene, the HUD and the settings store. The tests move the harvester's
 * trigger box onto plants, zones and markers, let frames run so that the contacts arrive, then
 * read counters, active flags, texts and animator states. The harvest comes first: enough plants
 * must be cut before the truck accepts an unload, and a finished unload brings back the HUD with
 * the last objective. Unloading itself starts through a direct call, as a button press would start
 * it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fieldwork/field_cells.h"
#include "fieldwork/harvester.h"
#include "level/game_logic.h"
#include "platform/animation/animator.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/physics/rigidbody.h"
#include "platform/registry/registry.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene.h"
#include "platform/store/settings_store.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "register_game.h"
#include "state/stored_keys.h"
#include "support/scene_harness.h"

namespace {

using game::HarvesterTest;

// A small harvester level: the harvester (a dynamic body without gravity carrying a trigger box),
// a row of 170 crop plants two units apart, the field ground, the field marker, the truck's unloading
// zone and the final destination.
constexpr const char* kHarvesterTestScene = R"({ "objects": [
  { "name": "Level", "components": [ { "type": "GameLogic", "fields": {
      "AllTractor": ["Harvester"], "MsgToShow": ["cut the crop", "to the truck", "drive to the truck first", "drive home"],
      "GameState": "Canvas/Objective/Text", "objectivePanel": "Canvas/Objective", "ProgressBar": "Canvas/Bar",
      "FadeInFadeOut": "Canvas/Fade", "MainCanvas": "Canvas" } } ] },
  { "name": "Canvas", "children": [
      { "name": "Objective", "active": false, "children": [ { "name": "Text", "components": [ { "type": "Text" } ] } ] },
      { "name": "Bar", "components": [ { "type": "Image", "fields": { "fillAmount": 0 } } ] },
      { "name": "Fade", "active": false },
      { "name": "Drop", "active": false } ] },
  { "name": "Harvester", "active": false, "position": [0, 0, -20], "components": [
      { "type": "Rigidbody", "fields": { "useGravity": false, "mass": 1000 } },
      { "type": "BoxCollider", "fields": { "isTrigger": true, "size": [1, 1, 1] } },
      { "type": "HarvesterTest", "fields": {
          "animRotate": "Harvester/Reel", "blockOfGrass": "Bale", "LastDrive": "LastDrive", "DropButton": "Canvas/Drop",
          "PercentageOnLevelComp": 5, "PositionOfGrassPack": "Harvester/BaleSpot", "gamemangager": "Level",
          "TotalCropsAll": ["Crops"], "DropingSeedEffect": "Harvester/Pouring", "MainCanvasOfGame": "Canvas",
          "grainCubefill": "Truck/Grain", "GuideArrow": "Arrow" } } ],
    "children": [
      { "name": "Reel", "components": [ { "type": "Animator", "enabled": false } ] },
      { "name": "BaleSpot", "position": [0, 0, -3] },
      { "name": "Pouring", "active": false } ] },
  { "name": "Bale", "tag": "Bale", "position": [0, -100, 0] },
  { "name": "Arrow" },
  { "name": "Crops", "position": [100, 0, 0], "grid": { "count": [170, 1], "spacing": [2, 2], "name": "Plant {i}",
      "template": { "name": "Plant", "tag": "Corn", "components": [
          { "type": "BoxCollider", "fields": { "isTrigger": true, "size": [0.5, 1, 0.5] } },
          { "type": "Animator", "enabled": false } ] } } },
  { "name": "Filedzameen", "position": [0, 0, 200], "components": [ { "type": "BoxCollider", "fields": { "isTrigger": true } } ] },
  { "name": "Marker", "tag": "fieldindication", "position": [0, 0, 300], "components": [
      { "type": "BoxCollider", "fields": { "isTrigger": true } }, { "type": "MeshRenderer" } ] },
  { "name": "Truck", "position": [0, 0, 400], "children": [
      { "name": "Truckotruck", "components": [ { "type": "BoxCollider", "fields": { "isTrigger": true } } ] },
      { "name": "Grain", "active": false } ] },
  { "name": "LastDrive", "active": false },
  { "name": "Home", "tag": "lastdrive", "position": [0, 0, 500], "components": [ { "type": "BoxCollider", "fields": { "isTrigger": true } } ] }
] })";

// Loads the scene anew for every test, so counters, cut plants and dropped bales never carry over
// from one test to the next.
class HarvesterTestTest : public testing::Test {
protected:
    // The scene text lists the harvester as inactive, so two frames run to let the level start
    // before a test moves it. The harness must be built before the component can be looked up, and
    // the scene keeps ownership of what the pointer refers to.
    HarvesterTestTest() : harness(game::registerGameComponents) {
        harness.loadText(kHarvesterTestScene, "3");
        harness.frames(2);
        harvester = harness.scene().findComponent<HarvesterTest>();
    }

    engine::SceneObject& obj(const std::string& path) { return harness.object(path); }
    engine::SceneObject& body() { return obj("Harvester"); }
    // Jumps straight to the position, so nothing on the way is touched. The velocity is cleared
    // because a body without gravity would otherwise keep drifting off the spot, and the three
    // frames give physics time to report the triggers entered and left.
    void driveTo(const glm::vec3& position) {
        body().transform().setPosition(position);
        body().getComponent<engine::Rigidbody>()->setVelocity(glm::vec3(0.0f));
        harness.frames(3);
    }
    void driveTo(const std::string& path) { driveTo(obj(path).transform().position()); }
    // A spot away from every trigger in the scene, used to make the harvester leave whatever it
    // was touching.
    void driveAway() { driveTo(glm::vec3(-50.0f, 0.0f, -50.0f)); }
    // Mirrors the grid in the scene text and must change with it: the row starts at x = 100 with a
    // spacing of 2, so plant 79 stands at x = 258. The harvester's box reaches 0.5 and a plant's
    // 0.25 from their centres, so one stop touches one plant only.
    glm::vec3 plant(int i) const { return {100.0f + 2.0f * static_cast<float>(i), 0.0f, 0.0f}; }
    // Cuts the half-open range, so cut(58, 59) adds a single plant. Driving away at the end lets a
    // later visit to the last plant count as a new contact.
    void cut(int from, int to) {
        for (int i = from; i < to; ++i) driveTo(plant(i));
        driveAway();
    }
    // Copies of the bale template (the template itself stands out of the way).
    int bales() {
        const engine::SceneObject* original = &obj("Bale");
        int n = 0;
        // Only root objects are counted, so a bale parented to something else would be missed. The
        // comparison adds 1 or 0 to the sum.
        for (engine::SceneObject* root : harness.scene().roots()) n += root->tag() == "Bale" && root != original;
        return n;
    }
    float bar() { return obj("Canvas/Bar").getComponent<engine::Image>()->fillAmount(); }
    std::string objective() { return obj("Canvas/Objective/Text").getComponent<engine::Text>()->text; }
    // Reads the object's own flag, not its parents': a child of a hidden canvas can still be
    // reported as shown.
    bool shown(const std::string& path) { return obj(path).activeSelf(); }

    testing_support::SceneHarness harness;
    HarvesterTest* harvester = nullptr;
};

TEST_F(HarvesterTestTest, FirstPlantFillsTheBarFromItsOffset) {
    ASSERT_NE(harvester, nullptr);
    cut(0, 1);
    EXPECT_EQ(harvester->Count2, 1);
    EXPECT_NEAR(bar(), 0.085f / 100.0f + 0.1f, 1e-6f);
    EXPECT_TRUE(obj("Crops/Plant 0").getComponent<engine::Animator>()->enabled()) << "the plant's own animation";
    EXPECT_TRUE(shown("Crops/Plant 0")) << "plants stay on";
    driveTo(plant(0));
    EXPECT_EQ(harvester->Count2, 2) << "a plant touched twice counts twice";
}

// Each plant adds 0.085 to the progress: 58 plants give 4.93, just under the threshold of 5, and
// the 59th gives 5.015. The bar shows that as a fraction on top of its 0.1 offset, here 0.15015.
TEST_F(HarvesterTestTest, HarvestIsDoneAtTheFiftyNinthPlantWithThresholdFive) {
    cut(0, 58);
    EXPECT_FALSE(harvester->onceTime);
    EXPECT_NEAR(harvester->PercentageProgress, 4.93f, 1e-4f);
    EXPECT_FALSE(harvester->eventbool()[0]);
    EXPECT_FALSE(shown("Canvas/Drop"));
    cut(58, 59);
    EXPECT_TRUE(harvester->onceTime);
    EXPECT_NEAR(harvester->PercentageProgress, 5.015f, 1e-4f);
    EXPECT_NEAR(bar(), 5.015f / 100.0f + 0.1f, 1e-6f);
    EXPECT_TRUE(harvester->eventbool()[0]);
    EXPECT_TRUE(shown("Canvas/Drop"));
    EXPECT_TRUE(shown("LastDrive"));
    EXPECT_FALSE(shown("Crops")) << "every crop object switched off";
    EXPECT_EQ(objective(), "to the truck");
}

TEST_F(HarvesterTestTest, BalesDropAtTheEightiethAndHundredSixtiethPlant) {
    // At the scene's threshold of 5 the crops would go off at plant 59, before the first bale is
    // due. All 160 plants reach only 13.6.
    harvester->PercentageOnLevelComp = 1000.0f;  // keep the crops on
    cut(0, 79);
    EXPECT_EQ(bales(), 0);
    EXPECT_EQ(harvester->Count, 79);
    // Turned by 90 degrees, the bale spot's local offset (0, 0, -3) becomes (-3, 0, 0) in the
    // world, which shows that the bale follows the harvester's rotation. Later moves set the
    // position only, so the turn lasts.
    body().transform().setRotation(engine::quatFromEuler({0.0f, 90.0f, 0.0f}));
    cut(79, 80);
    EXPECT_EQ(bales(), 1);
    // Count starts again with each bale, while Count2 keeps the total for the whole harvest.
    EXPECT_EQ(harvester->Count, 0);
    // Relies on a new bale being appended as the last root, so nothing else may be spawned before
    // this line.
    const engine::SceneObject& bale = *harness.scene().roots().back();
    EXPECT_LT(glm::distance(bale.transform().position(), plant(79) + glm::vec3(-3.0f, 0.0f, 0.0f)), 1e-3f)
        << "at the bale spot behind the harvester";
    EXPECT_NEAR(bale.transform().eulerAngles().y, 90.0f, 1e-3f);
    cut(80, 160);
    EXPECT_EQ(bales(), 2);
    EXPECT_EQ(harvester->Count2, 160);
}

TEST_F(HarvesterTestTest, UnloadOutsideTheTruckZoneOrBeforeTheHarvestOnlyShowsTheHint) {
    driveTo("Truck/Truckotruck");
    harvester->StartDropiing();
    EXPECT_EQ(objective(), "drive to the truck first") << "harvest not done";
    EXPECT_FALSE(harvester->eventbool()[1]);
    cut(0, 59);
    ASSERT_TRUE(harvester->onceTime);
    // Emptied so that the hint read next must come from the second call. The harvester is out of
    // the truck zone by now, because cut ends by driving away.
    obj("Canvas/Objective/Text").getComponent<engine::Text>()->text.clear();
    harvester->StartDropiing();
    EXPECT_EQ(objective(), "drive to the truck first") << "not at the truck";
    EXPECT_FALSE(harvester->eventbool()[1]);
    EXPECT_TRUE(shown("Canvas"));
}

TEST_F(HarvesterTestTest, UnloadingHoldsTheHarvesterStillForFiveSeconds) {
    cut(0, 59);
    driveTo("Truck/Truckotruck");
    ASSERT_TRUE(harvester->InTiggerOfDropSeed);
    auto* rb = body().getComponent<engine::Rigidbody>();
    harvester->StartDropiing();
    EXPECT_TRUE(harvester->eventbool()[1]);
    EXPECT_FALSE(shown("Canvas"));
    EXPECT_TRUE(shown("Harvester/Pouring"));
    EXPECT_TRUE(shown("Truck/Grain"));
    EXPECT_FALSE(shown("Arrow"));
    const glm::vec3 start = body().transform().position();
    // A push that would carry a free body thousands of units in 4.9 seconds, so even a partly held
    // one would fail the distance check.
    rb->addForce({0.0f, 0.0f, 5000.0f}, engine::ForceMode::VelocityChange);
    harness.seconds(4.9);
    EXPECT_NEAR(glm::distance(body().transform().position(), start), 0.0f, 1e-4f) << "held in place";
    EXPECT_FALSE(shown("Canvas"));
    // Brings the total to 5.1 seconds, just past the five-second stop; the check at 4.9 makes sure
    // it did not come early.
    harness.seconds(0.2);
    EXPECT_TRUE(shown("Canvas"));
    EXPECT_FALSE(shown("Harvester/Pouring"));
    EXPECT_FALSE(shown("Canvas/Drop"));
    EXPECT_TRUE(shown("LastDrive"));
    EXPECT_TRUE(shown("Arrow"));
    EXPECT_EQ(objective(), "drive home");
    EXPECT_EQ(rb->constraints, engine::RigidbodyConstraints::None);
    rb->addForce({0.0f, 0.0f, 5.0f}, engine::ForceMode::VelocityChange);
    harness.seconds(0.1);
    EXPECT_GT(body().transform().position().z, start.z) << "free again";
}

TEST_F(HarvesterTestTest, TheUnloadButtonGoesAsSoonAsUnloadingStarts) {
    cut(0, 59);
    driveTo("Truck/Truckotruck");
    harvester->StartDropiing();
    EXPECT_FALSE(obj("Canvas/Drop").activeSelf()) << "not only hidden with the HUD: some scenes keep it elsewhere";
    harness.seconds(2.0);
    // The second press comes 2 seconds in and must not restart the wait. The HUD is checked at 5.1
    // seconds, whereas a stop counted from this press would come only at 7.
    harvester->StartDropiing();  // pressed again while the grain pours
    harness.seconds(3.1);
    EXPECT_TRUE(shown("Canvas"));
    EXPECT_FALSE(harvester->isInvoking("StopDropiing")) << "one stop only";
}

TEST_F(HarvesterTestTest, FieldGroundRunsTheWorkingAnimationAndTheMarkerHidesWhileHarvesting) {
    auto* reel = obj("Harvester/Reel").getComponent<engine::Animator>();
    auto* mesh = obj("Marker").getComponent<engine::MeshRenderer>();
    driveTo("Filedzameen");
    EXPECT_TRUE(reel->enabled());
    EXPECT_FALSE(shown("Arrow"));
    driveAway();
    EXPECT_FALSE(reel->enabled());
    driveTo("Marker");
    EXPECT_FALSE(mesh->enabled());
    driveAway();
    EXPECT_TRUE(mesh->enabled());
    EXPECT_TRUE(shown("Arrow"));
    // Before the harvest is done, leaving the marker shows its mesh again; the same visit is
    // repeated after plant 59, when it must stay hidden.
    cut(0, 59);
    driveTo("Marker");
    driveAway();
    EXPECT_FALSE(mesh->enabled()) << "stays hidden once the harvest is done";
}

TEST_F(HarvesterTestTest, FinalDestinationPaysTheLevel) {
    auto& prefs = *harness.host().services().prefs;
    // The level number matches the name the scene was loaded under. No crop is cut and nothing is
    // unloaded here: reaching the destination is enough for the 150 coins.
    prefs.setInt(game::keys::kLevel, 3);
    driveTo("Home");
    EXPECT_EQ(prefs.getInt(game::keys::kCoins), 150);
}

}  // namespace
