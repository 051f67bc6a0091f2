#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "menus/levenew.h"
#include "menus/menu_fixture.h"
#include "platform/animation/animator.h"
#include "platform/scene/scene_loader.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "state/stored_keys.h"

namespace {

namespace keys = game::keys;
using menus_testing::MenuFixture;

class LevelSelectTest : public MenuFixture {
protected:
    std::string level(int n) { return "Canvas/Main/Levels/" + std::to_string(n); }
    bool selectable(int n) { return component<engine::Button>(level(n)).interactable; }
    bool lockShown(int n) { return component<engine::Image>(level(n) + "/Lock").enabled(); }
};

// Levels 1 to "clear" can be chosen and their locks hide; past the last button everything is open.
TEST_F(LevelSelectTest, StoredClearUnlocksLevelsUpToIt) {
    struct Case {
        int clear;  // 0: missing
        int highest;
    };
    for (const Case& c : {Case{0, 1}, Case{1, 1}, Case{3, 3}, Case{10, 10}, Case{11, 10}, Case{500, 10}, Case{-4, 1}}) {
        SCOPED_TRACE(c.clear);
        if (c.clear == 0)
            prefs().deleteKey(keys::kClear);
        else
            prefs().setInt(keys::kClear, c.clear);
        open("LevelSelect");
        if (c.clear == 0) {
            EXPECT_EQ(prefs().getInt(keys::kClear), 1) << "a first visit stores 1";
        }
        for (int n = 1; n <= 10; ++n) {
            EXPECT_EQ(selectable(n), n <= c.highest) << n;
            if (n > 1) {
                EXPECT_EQ(lockShown(n), n > c.highest) << n;
            }
        }
    }
}

// Flown levels go straight to their scene with the loading animation at speed 3; ground levels go
// through the vehicle selection at speed 8. Either way "level" is stored first.
TEST_F(LevelSelectTest, LevelChoiceGoesToItsSceneOrTheVehicleSelection) {
    struct Case {
        int level;
        const char* scene;
        float speed;
    };
    for (const Case& c : {Case{1, "CarSelection", 8.0f}, Case{3, "CarSelection", 8.0f}, Case{6, "CarSelection", 8.0f}, Case{4, "4", 3.0f},
                          Case{7, "7", 3.0f}, Case{10, "10", 3.0f}}) {
        SCOPED_TRACE(c.level);
        prefs().setInt(keys::kClear, 11);
        open("LevelSelect");
        const bool present = harness.runtime().loader().sceneExists(c.scene);
        click(level(c.level));
        if (!present) {
            // A level not in this build: the player stays here, told so, and nothing is stored.
            EXPECT_TRUE(logged("has no scene to load; staying in the level selection"));
            EXPECT_FALSE(isOn("Canvas/Loading"));
            continue;
        }
        EXPECT_EQ(prefs().getInt(keys::kLevel), c.level);
        EXPECT_TRUE(isOn("Canvas/Loading"));
        EXPECT_FLOAT_EQ(component<engine::Animator>("Canvas/Loading/Spinner").speed, c.speed);
        EXPECT_TRUE(logged("ad request: ShowStaticInterstitialAd"));
        EXPECT_EQ(sceneAfterLoads(), c.scene);
    }
}

TEST_F(LevelSelectTest, OlderListStoresItsLevelAndLeadsToTheGarage) {
    prefs().setInt(keys::kClear, 7);
    open("LevelSelect");
    prefs().setInt(keys::kLevel, 6);
    click("Canvas/Main/Garage");
    harness.frames(1);
    EXPECT_EQ(prefs().getInt(keys::kLevel), 1) << "the list stores level 1 when it opens";
    EXPECT_FALSE(isOn("Canvas/Main")) << "the level buttons and their back key wait under the list";
    click("Canvas/OlderList/Panel/Close");
    EXPECT_TRUE(isOn("Canvas/Main"));
    click("Canvas/Main/Garage");
    harness.frames(1);
    click("Canvas/OlderList/Panel/Level 7");
    EXPECT_EQ(prefs().getInt(keys::kLevel), 7);
    click("Canvas/OlderList/Panel/Next");
    EXPECT_EQ(sceneAfterLoads(), "garage");
    click("Canvas/Main/Back");  // the garage yard's way back
    EXPECT_EQ(sceneAfterLoads(), "MainMenu");
}

// A tile shows stars only for a level already cleared (below "clear"), never for one not yet played,
// on the main tiles and on the older list's alike; the older list's tiles lock as the main ones do.
TEST_F(LevelSelectTest, StarsShowOnlyOnClearedLevelsAndTheOlderListLocksLikeTheMainOne) {
    for (int clear : {0, 1, 4, 11}) {
        SCOPED_TRACE(clear);
        if (clear == 0)
            prefs().deleteKey(keys::kClear);
        else
            prefs().setInt(keys::kClear, clear);
        open("LevelSelect");
        const int open = std::max(clear, 1);
        for (int n = 1; n <= 10; ++n) EXPECT_EQ(isOn(level(n) + "/Stars"), n < open) << "level " << n;
        click("Canvas/Main/Garage");
        harness.frames(1);
        for (int n = 1; n <= 9; ++n) {
            const std::string tile = "Canvas/OlderList/Panel/Level " + std::to_string(n);
            EXPECT_EQ(isOn(tile + "/Stars"), n < open) << tile;
            EXPECT_EQ(component<engine::Image>(tile + "/Lock").enabled(), n > open) << tile;
            EXPECT_EQ(component<engine::Button>(tile).interactable, n <= open) << tile;
        }
    }
}

}  // namespace
