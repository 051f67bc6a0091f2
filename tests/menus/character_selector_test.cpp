/*
 * Plays the CarSelection screen as a player would and checks what it shows, what it stores and
 * which scene it leads to. Every test writes the coins, vehicle, level or unlock flags it needs
 * before it opens the scene, because the selector takes its starting vehicle from the store.
 * Browsing calls the selector directly, while Buy, Select and Video are tapped through the
 * fixture. Stored values last from one looped case to the next, so each loop sets again the keys
 * it depends on.
 */
#include <climits>

#include <gtest/gtest.h>

#include "menus/character_selector.h"
#include "menus/menu_fixture.h"
#include "state/stored_keys.h"

namespace {

namespace keys = game::keys;
using menus_testing::MenuFixture;

class VehicleSelectionTest : public MenuFixture {
protected:
    // Looked up on each call: every open() loads a new scene, and a kept reference would point
    // into the old one.
    game::CharacterSelector& selector() { return component<game::CharacterSelector>("Selector"); }
    // Steps forward only and relies on Next() wrapping, so going from 4 to 0 takes one step. An
    // index outside 0 to 4 would never be reached and the loop would not end.
    void browseTo(int index) {
        while (selector().index != index) selector().Next();
        harness.frames(1);
    }
    // Reads the button object's own switch; hiding a parent of it would not turn this false.
    bool selectable() { return isOn("Canvas/Main/Select"); }
};

// Vehicle k costs 500 k; exactly the price buys it and leaves 0; one coin short shows the shortfall.
TEST_F(VehicleSelectionTest, PricesAndPurchases) {
    struct Case {
        int index, coins;
        bool bought;
        const char* shortfall;  // in the toast and the log when not bought
    };
    // Vehicle 3 costs 1500, so 100 coins fall 1400 short; vehicle 4 costs 2000, so 2600 coins
    // leave 600.
    for (const Case& c : {Case{1, 500, true, ""}, Case{1, 499, false, "You need 1 more Coins"}, Case{2, 1000, true, ""},
                          Case{3, 100, false, "You need 1400 more Coins"}, Case{4, 2000, true, ""}, Case{4, 2600, true, ""}}) {
        SCOPED_TRACE(testing::Message() << "vehicle " << c.index << " with " << c.coins);
        // Without this, vehicle 1, bought in the first case, would already be owned in the second,
        // where 499 coins must not buy it.
        for (int k = 1; k <= 4; ++k) prefs().deleteKey(keys::vehicleUnlocked(k));
        prefs().setInt(keys::kCoins, c.coins);
        prefs().setInt(keys::kCar, 0);
        open("CarSelection");
        browseTo(c.index);
        EXPECT_FALSE(selectable());
        EXPECT_EQ(text("Canvas/Main/Price/Amount"), std::to_string(c.index * 500));
        click("Canvas/Main/Price/Buy");
        harness.frames(1);
        EXPECT_EQ(selectable(), c.bought);
        // A refused purchase leaves the key deleted, which reads as 0.
        EXPECT_EQ(prefs().getInt(keys::vehicleUnlocked(c.index)), c.bought ? keys::kUnlocked : 0);
        EXPECT_EQ(prefs().getInt(keys::kCoins), c.bought ? c.coins - c.index * 500 : c.coins);
        if (!c.bought) {
            EXPECT_TRUE(logged(std::string("Not enough Coins! ") + c.shortfall));
            EXPECT_TRUE(logged(std::string("toast: Not enough Coins! ") + c.shortfall));
        }
        EXPECT_EQ(isOn("Canvas/Main/Price"), !c.bought);
    }
}

// The 3000 coins would cover vehicle 2's price of 1000, so an unchanged balance shows that nothing
// was charged, not that the coins were short.
TEST_F(VehicleSelectionTest, VehicleZeroIsFreeAndAnOwnedVehicleIsNeverChargedAgain) {
    prefs().setInt(keys::kCoins, 3000);
    prefs().setInt(keys::vehicleUnlocked(2), keys::kUnlocked);
    open("CarSelection");
    selector().unlock();
    EXPECT_EQ(prefs().getInt(keys::kCoins), 3000);
    EXPECT_FALSE(prefs().hasKey(keys::vehicleUnlocked(0)));
    browseTo(2);
    EXPECT_TRUE(selectable()) << "bought on an earlier visit";
    selector().unlock();
    EXPECT_EQ(prefs().getInt(keys::kCoins), 3000);
}

TEST_F(VehicleSelectionTest, BrowsingWrapsBothWays) {
    struct Case {
        int start;
        bool forward;
        int shown;
    };
    for (const Case& c : {Case{4, true, 0}, Case{0, false, 4}, Case{2, true, 3}, Case{2, false, 1}}) {
        SCOPED_TRACE(testing::Message() << c.start << (c.forward ? " next" : " previous"));
        // No unlock flag is written in this test: being the stored choice is enough for vehicles 2
        // and 4 to open as selectable.
        prefs().setInt(keys::kCar, c.start);
        open("CarSelection");
        EXPECT_EQ(selector().index, c.start);
        EXPECT_TRUE(selectable()) << "the stored vehicle opens as selectable";
        c.forward ? selector().Next() : selector().Previous();
        EXPECT_EQ(selector().index, c.shown);
        for (int k = 0; k < 5; ++k) {
            EXPECT_EQ(selector().characterList[k]->activeSelf(), k == c.shown) << k;
            EXPECT_EQ(isOn("Canvas/Main/Specs/Spec" + std::to_string(k)), k == c.shown) << k;
        }
    }
}

// A stored vehicle or level out of range never strands the player.
TEST_F(VehicleSelectionTest, StoredValuesOutOfRange) {
    struct Case {
        int car, level;
        int shown;
        const char* scene;
    };
    // Vehicles 7 and -2 fall back to 0, and levels 0 and 42 lead to the level selection; a value
    // in range is kept even when the other one is not.
    for (const Case& c : {Case{7, 1, 0, "1"}, Case{-2, 2, 0, "2"}, Case{1, 0, 1, "LevelSelect"}, Case{0, 42, 0, "LevelSelect"}}) {
        SCOPED_TRACE(testing::Message() << "car " << c.car << " level " << c.level);
        prefs().setInt(keys::kCar, c.car);
        prefs().setInt(keys::kLevel, c.level);
        prefs().setInt(keys::vehicleUnlocked(1), keys::kUnlocked);
        open("CarSelection");
        EXPECT_EQ(selector().index, c.shown);
        click("Canvas/Main/Select");
        // Select writes the vehicle shown, so a stored 7 or -2 is replaced by 0.
        EXPECT_EQ(prefs().getInt(keys::kCar), c.shown);
        EXPECT_EQ(sceneAfterLoads(), c.scene);
    }
}

// A balance a damaged store made negative, down to the lowest stored value: vehicle 0 is still the
// player's and starts the level, and the shortfall of a locked one is worked out without overflow.
TEST_F(VehicleSelectionTest, ANegativeBalanceKeepsVehicleZeroAndShowsTheWholeShortfall) {
    for (const int coins : {-1, INT_MIN}) {
        SCOPED_TRACE(testing::Message() << coins << " coins");
        prefs().setInt(keys::kCoins, coins);
        prefs().setInt(keys::kCar, 0);
        prefs().setInt(keys::kLevel, 2);
        open("CarSelection");
        EXPECT_TRUE(selectable()) << "vehicle 0 costs nothing";
        browseTo(4);
        click("Canvas/Main/Price/Buy");
        harness.frames(1);
        EXPECT_FALSE(selectable());
        // The long long keeps the sum in range: with INT_MIN the shortfall is 2147485648, just
        // above the largest int.
        EXPECT_TRUE(logged("Not enough Coins! You need " + std::to_string(2000LL - coins) + " more Coins"));
        EXPECT_EQ(prefs().getInt(keys::kCoins), coins);
        browseTo(0);
        selector().unlock();
        EXPECT_TRUE(selectable());
        click("Canvas/Main/Select");
        EXPECT_EQ(sceneAfterLoads(), "2");
    }
}

TEST_F(VehicleSelectionTest, VideoUnlockWithoutAVideoShowsTheNotice) {
    prefs().setInt(keys::kCar, 0);
    open("CarSelection");
    browseTo(3);
    click("Canvas/Main/Video");
    EXPECT_TRUE(logged("ShowRewardedAdPrimary type \"Tractor_Lock3\""));
    EXPECT_TRUE(isOn("Canvas/NotAvailable"));
    harness.seconds(1.4);
    EXPECT_FALSE(isOn("Canvas/NotAvailable"));
    // Acts on the vehicle on show, still 3 from browseTo, and stores its flag without a purchase.
    selector().VideoUnlock();  // as the ad manager does once a video pays
    EXPECT_EQ(prefs().getInt(keys::vehicleUnlocked(3)), keys::kUnlocked);
    EXPECT_EQ(prefs().getInt(keys::kCoins), 0);
}

}  // namespace
