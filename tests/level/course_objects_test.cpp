/*
 * Puts the tractor on the objects of a course and checks what contact does: pickups vanish with an
 * effect, the finish point and the barrier freeze the vehicle, and the last destination changes
 * the objective text. Each test starts from a freshly loaded level with Tractor0 as the chosen
 * vehicle. The helpers move it and run game time so that the contacts are handled before anything
 * is read. The end of field work is called directly by method name instead.
 */
#include <gtest/gtest.h>

#include <string>

#include "level/level_fixture.h"
#include "level/load_restart.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/text.h"
#include "state/stored_keys.h"

namespace {

class CourseObjectsTest : public level_testing::LevelFixture {
protected:
    void SetUp() override {
        // The choice of vehicle must be stored before the level loads, as the helpers below all
        // address Tractor0.
        prefs().setInt(game::keys::kCar, 0);
        loadLevel();
    }
    engine::SceneObject& tractor() { return object("Vehicles/Tractor0"); }
    engine::Rigidbody& body() { return component<engine::Rigidbody>("Vehicles/Tractor0"); }
    void driveTo(const glm::vec3& position) {
        tractor().transform().setPosition(position);
        gameSeconds(0.1);
    }
    std::string objective() { return component<engine::Text>("Canvas/HUD/Objective/Text").text; }
    // A stopped vehicle has its collider off as well as its position frozen, so both are required
    // here.
    bool frozen() {
        return !component<engine::BoxCollider>("Vehicles/Tractor0").enabled() &&
               engine::hasFlag(body().constraints, engine::RigidbodyConstraints::FreezePosition);
    }
};

TEST_F(CourseObjectsTest, PickupsShowTheEffectAndDisappearWithoutPaying) {
    struct Case {
        const char* pickup;
    };
    int coins = prefs().getInt(game::keys::kCoins);
    for (const Case& c : {Case{"World/Pickups/Coin 0"}, Case{"World/Fuel"}, Case{"World/CheckPoint"}}) {
        SCOPED_TRACE(c.pickup);
        // The position is copied first because the pickup no longer exists after the drive. The
        // reference turns false when its object is destroyed, so it can still be tested then.
        const glm::vec3 at = object(c.pickup).transform().position();
        engine::Ref<engine::SceneObject> pickup(&object(c.pickup));
        driveTo(at);
        EXPECT_FALSE(pickup) << "destroyed, so passed only once";
        auto& restart = component<game::LoadRestart>("Vehicles/Tractor0");
        ASSERT_TRUE(restart.EffectPArticleTemp);
        // The effect must be a separate copy at the pickup's place, not the template moved there.
        EXPECT_NE(restart.EffectPArticleTemp.get(), restart.EffectPArticle.get());
        const glm::vec3 effect = restart.EffectPArticleTemp->transform().position();
        EXPECT_NEAR(effect.x, at.x, 1e-4f);
        EXPECT_NEAR(effect.z, at.z, 1e-4f);
        EXPECT_TRUE(isOn("World/PickupEffect")) << "the template itself is switched on";
        EXPECT_FALSE(frozen());
    }
    EXPECT_EQ(prefs().getInt(game::keys::kCoins), coins);
    EXPECT_TRUE(harness.scene().find("World/Pickups/Coin 1")) << "only what was touched goes";
}

TEST_F(CourseObjectsTest, FinishPointStopsTheVehicleDead) {
    driveTo(object("World/FinishPoint").transform().position());
    EXPECT_TRUE(frozen());
    const glm::vec3 stopped = tractor().transform().position();
    // Without the freeze, this speed would carry the tractor about 10 units in the second that
    // follows.
    body().setVelocity({0, 0, 10});
    gameSeconds(1.0);
    EXPECT_NEAR(glm::distance(tractor().transform().position(), stopped), 0.0f, 1e-3f);
}

TEST_F(CourseObjectsTest, BarrierStopsTheVehicleWhereItHits) {
    // The barrier's face is at x = 29.5; the vehicle's at x = 26 + 1, moving towards it.
    tractor().transform().setPosition({26, 0, 0});
    gameSeconds(0.05);
    body().setVelocity({10, 0, 0});
    gameSeconds(1.0);
    EXPECT_TRUE(frozen());
    const float x = tractor().transform().position().x;
    // The front is 1 ahead of the centre, so it meets the barrier with the centre near 28.5. The
    // lower bound of 27 shows that the tractor really moved, and the upper one that it didn't pass
    // through.
    EXPECT_GT(x, 27.0f);
    EXPECT_LT(x, 29.0f) << "it stays where it hit";
    gameSeconds(1.0);
    EXPECT_NEAR(tractor().transform().position().x, x, 1e-3f);
}

TEST_F(CourseObjectsTest, LastDriveTextGoesByNameOnly) {
    struct Case {
        const char* name;
        const char* tag;
        bool gameOver;
    };
    for (const Case& c : {Case{"lastdrive", "Untagged", true}, Case{"lastdrive", "lastdrive", true}, Case{"Goal", "lastdrive", false}}) {
        SCOPED_TRACE(testing::Message() << c.name << " / " << c.tag);
        // Each case reloads the level so that the text of the case before can't satisfy it. The
        // goal is looked up afterwards because the reload replaces the objects.
        loadLevel();
        auto& goal = object("World/LastDrive");
        goal.setName(c.name);
        goal.setTag(c.tag);
        driveTo(goal.transform().position());
        EXPECT_EQ(objective() == "game over", c.gameOver) << objective();
    }
}

TEST_F(CourseObjectsTest, FieldWorkDoneAsksForTheDetach) {
    // The panel is hidden first so that finding it on proves the call opened it.
    object("Canvas/HUD/Objective").setActive(false);
    call("Vehicles/Tractor0", "FieldWorkDone");
    EXPECT_TRUE(isOn("World/DetachZone"));
    EXPECT_TRUE(isOn("Canvas/HUD/Objective"));
    EXPECT_EQ(objective(), "field has been cultivated now plz go and dettach the cultivator");
}

}  // namespace
