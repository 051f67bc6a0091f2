/*
 * Checks the conversion between level numbers and scene names in both directions; text counts as a
 * level only when all of it is a number in range.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "state/scene_names.h"

namespace {

TEST(SceneNamesTest, LevelNumberIsTheWholeNameInDecimal) {
    struct Case {
        std::string name;
        std::optional<int> level;
    };
    for (const Case& c : {Case{"1", 1}, Case{"9", 9}, Case{"10", 10}, Case{"MainMenu", std::nullopt}, Case{"", std::nullopt},
                          Case{"3a", std::nullopt}, Case{" 3", std::nullopt}, Case{"99999999999", std::nullopt}}) {
        EXPECT_EQ(game::scenes::levelNumberOf(c.name), c.level) << '"' << c.name << '"';
    }
}

TEST(SceneNamesTest, LevelSceneIsTheNumberWithoutLeadingZeros) {
    EXPECT_EQ(game::scenes::levelScene(4), "4");
    EXPECT_EQ(game::scenes::levelScene(11), "11");
    // Round trip: 7 becomes "7" and reads back as 7.
    EXPECT_EQ(game::scenes::levelNumberOf(game::scenes::levelScene(7)), 7);
}

}  // namespace
