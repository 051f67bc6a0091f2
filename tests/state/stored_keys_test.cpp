/*
 * Pins the stored keys and values against literals, so that a changed constant or a changed key
 * builder fails here.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "state/stored_keys.h"

namespace {

// The keys are what earlier installs have stored: renaming one loses the player's progress.
TEST(StoredKeysTest, FixedKeysKeepTheirExactSpelling) {
    struct Case {
        std::string key;
        const char* stored;
    };
    namespace k = game::keys;
    for (const Case& c : {Case{k::kCoins, "coins"}, Case{k::kLevel, "level"}, Case{k::kClear, "clear"}, Case{k::kCar, "car"},
                          Case{k::kSound, "Sound"}, Case{k::kMusic, "Music"}, Case{k::kPolicy, "policy"},
                          Case{k::kTutorial, "TutorialPref"}, Case{k::kTutorialAir, "TutorialPrefdRONE"}}) {
        EXPECT_EQ(c.key, c.stored);
    }
    // On is 2 and off is 3, both non-zero, so a stored switch must be compared with these
    // constants and not used as a truth value.
    EXPECT_EQ(k::kOn, 2);
    EXPECT_EQ(k::kOff, 3);
    EXPECT_EQ(k::kUnlocked, 2);
}

TEST(StoredKeysTest, IndexedKeysPutTheDecimalIndexAfterThePrefix) {
    struct Case {
        int index;
        const char* vehicle;
        const char* star;
    };
    for (const Case& c : {Case{0, "gadi0", "level0"}, Case{3, "gadi3", "level3"}, Case{12, "gadi12", "level12"}}) {
        EXPECT_EQ(game::keys::vehicleUnlocked(c.index), c.vehicle);
        EXPECT_EQ(game::keys::starRating(c.index), c.star);
    }
}

TEST(StoredKeysTest, StarKeysNeverCollideWithTheLevelKey) {
    // The set starts with "level", so a star key that lost its index would fail to insert, as
    // would a repeat among "level0" to "level19".
    std::set<std::string> seen = {game::keys::kLevel};
    for (int i = 0; i < 20; ++i) EXPECT_TRUE(seen.insert(game::keys::starRating(i)).second) << i;
}

}  // namespace
