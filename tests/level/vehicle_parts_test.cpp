/*
 * Checks how the vehicles of a level scene tie into its rules: the tractor and the truck clear the
 * level at the goal, the tractor holds the level controller, and a follower object moves along
 * with the tractor. Vehicles are placed by position instead of being driven, and a short stretch
 * of game time or a single frame then lets the scene react.
 */
#include <gtest/gtest.h>

#include <string>

#include "fieldwork/tractor_add_on_script.h"
#include "level/level_fixture.h"
#include "state/stored_keys.h"

namespace {

class VehiclePartsTest : public level_testing::LevelFixture {
protected:
    // Puts the vehicle right on the goal; the 0.1 s gives the scene time to notice the contact
    // before the caller checks anything.
    void enter(const std::string& vehicle, engine::SceneObject& goal) {
        object(vehicle).transform().setPosition(goal.transform().position());
        gameSeconds(0.1);
    }
};

// The tractor and the truck clear the level at the final destination, found by its tag or its name.
TEST_F(VehiclePartsTest, TractorAndTruckClearAtTheFinalDestination) {
    struct Case {
        const char* vehicle;
        const char* name;
        const char* tag;
        bool clears;
    };
    // Either the tag or the name "lastdrive" is enough. "LastDrive" does not count as a name, as
    // its capitals differ, so those rows clear by the tag alone.
    for (const Case& c :
         {Case{"Vehicles/Tractor0", "LastDrive", "lastdrive", true}, Case{"Vehicles/Tractor0", "lastdrive", "Untagged", true},
          Case{"Vehicles/Tractor0", "Goal", "Untagged", false}, Case{"Vehicles/Truck", "LastDrive", "lastdrive", true},
          Case{"Vehicles/Truck", "lastdrive", "Untagged", true}, Case{"Vehicles/Truck", "Goal", "Finish", false}}) {
        SCOPED_TRACE(testing::Message() << c.vehicle << " at " << c.name << " / " << c.tag);
        prefs().setInt(game::keys::kCar, 0);
        prefs().setInt(game::keys::kLevel, 5);
        // Starting each pass from 0 makes the 250 the reward of this clear alone.
        prefs().setInt(game::keys::kCoins, 0);
        loadLevel();
        // Looked up before the renaming below, since the path uses the name the scene gives it.
        auto& goal = object("World/LastDrive");
        goal.setName(c.name);
        goal.setTag(c.tag);
        enter(c.vehicle, goal);
        EXPECT_EQ(prefs().getInt(game::keys::kCoins), c.clears ? 250 : 0);
        EXPECT_EQ(played("Clear"), c.clears ? 1u : 0u);
        // Coins and sound are checked before this wait and the screen after it; where nothing
        // should clear, the wait also shows that nothing comes late.
        gameSeconds(1.3);
        EXPECT_EQ(screens(), c.clears ? "cleared" : "main");
    }
}

TEST_F(VehiclePartsTest, TractorFindsTheLevelControllerAtSceneStart) {
    loadLevel();
    EXPECT_EQ(harness.runtime().activeScene().findComponent<game::GameLogic>(), &logic());
    EXPECT_EQ(object("Vehicles/Tractor0").getComponent<game::TractorAddOnScript>()->gamelogic.get(), &logic());
}

TEST_F(VehiclePartsTest, FollowerTakesTheTractorsPositionAndKeepsItsRotation) {
    loadLevel();
    auto& follower = object("Vehicles/Follower");
    const glm::quat rotation = follower.transform().rotation();
    object("Vehicles/Tractor0").transform().setPosition({3, 1, -7});
    harness.frames(1);
    const glm::vec3 p = follower.transform().position();
    EXPECT_NEAR(p.x, 3.0f, 1e-4f);
    EXPECT_NEAR(p.y, 1.0f, 1e-4f);
    EXPECT_NEAR(p.z, -7.0f, 1e-4f);
    // The dot product of two unit quaternions is 1 when they hold the same rotation.
    EXPECT_NEAR(glm::dot(follower.transform().rotation(), rotation), 1.0f, 1e-5f);
}

}  // namespace
