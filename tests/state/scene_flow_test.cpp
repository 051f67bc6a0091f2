/*
 * Checks the table of scene moves and the code that carries a move out. The first two tests read
 * the table directly, by level number and by move. The later ones start a real scene, make a move
 * and compare the scene that ends up loaded, along with the log or the stored level.
 */
#include <gtest/gtest.h>

#include "level/game_logic.h"
#include "menus/menu_fixture.h"
#include "platform/core/log.h"
#include "platform/runtime/runtime.h"
#include "state/scene_flow.h"
#include "state/stored_keys.h"

namespace {

namespace flow = game::flow;
namespace keys = game::keys;
using menus_testing::MenuFixture;

TEST(SceneFlowTable, FlownLevelsSkipTheVehicleSelection) {
    for (int level = 0; level <= 12; ++level) {
        const bool flown = level == 4 || (level >= 7 && level <= 10);
        EXPECT_EQ(flow::isFlownLevel(level), flown) << level;
        EXPECT_EQ(flow::isLevel(level), level >= 1 && level <= 10) << level;
        EXPECT_EQ(flow::levelChoice(level), flown ? flow::Move::LevelSelectToLevel : flow::Move::LevelSelectToCarSelection);
    }
}

TEST(SceneFlowTable, EveryMoveIsItsOwnRowWithAFallbackThatExists) {
    // The loop walks the enum's integer values, so it covers the moves up to GarageToMenu; a move
    // added after that one needs a new bound here.
    for (int m = 0; m <= static_cast<int>(flow::Move::GarageToMenu); ++m) {
        const flow::Transition& t = flow::transition(static_cast<flow::Move>(m));
        // The row found for a move must carry that same move, so a row out of order fails here.
        EXPECT_EQ(static_cast<int>(t.move), m);
        EXPECT_TRUE(std::string(t.fallback) == "MainMenu" || std::string(t.fallback) == "LevelSelect") << m;
    }
}

class SceneFlowTest : public MenuFixture {};

// A missing target never strands the player: the move's fallback loads, with a log line.
TEST_F(SceneFlowTest, MissingScenesFallBack) {
    struct Case {
        flow::Move move;
        const char* scene;
        const char* loaded;
    };
    for (const Case& c : {Case{flow::Move::CarSelectionToLevel, "3", "3"}, Case{flow::Move::CarSelectionToLevel, "11", "LevelSelect"},
                          Case{flow::Move::CarSelectionToLevel, "-1", "LevelSelect"},
                          Case{flow::Move::LevelToNextLevel, "11", "LevelSelect"}, Case{flow::Move::LevelToMenu, "", "MainMenu"}}) {
        SCOPED_TRACE(c.scene);
        // Each case starts again from the garage. Two neighbouring cases both expect LevelSelect,
        // and without this the scene left by the first could satisfy the second.
        open("garage");
        EXPECT_EQ(flow::resolve(harness.runtime(), c.move, c.scene), c.loaded);
        flow::go(harness.runtime(), c.move, c.scene);
        // The log line belongs to a named scene that had to be replaced: "11" logs, "3" loads as
        // asked, and an empty name takes the fallback silently.
        EXPECT_EQ(logged("there is no scene"), std::string(c.scene) != c.loaded && *c.scene);
        EXPECT_EQ(sceneAfterLoads(), c.loaded);
    }
}

// After the last level the next-level button goes to the level selection and "level" stays.
TEST_F(SceneFlowTest, NextLevelAfterTheLastGoesToTheLevelSelection) {
    struct Case {
        const char* level;
        int storedAfter;
        const char* loaded;
    };
    for (const Case& c : {Case{"10", 10, "LevelSelect"}, Case{"1", 2, "2"}}) {
        SCOPED_TRACE(c.level);
        std::string text = R"({"objects": [{"name": "L", "components": [{"type": "GameLogic"}]}]})";
        harness.loadText(text, c.level);
        harness.frames(1);
        prefs().setInt(keys::kLevel, std::stoi(c.level));
        harness.host().log().tail().mark();
        {
            // The inner braces end the event scope before sceneAfterLoads is called.
            engine::Runtime::EventScope event(&harness.runtime());
            harness.object("L").getComponent<game::GameLogic>()->Resume(1);  // the clear screen's next button
        }
        EXPECT_EQ(sceneAfterLoads(), c.loaded);
        EXPECT_EQ(prefs().getInt(keys::kLevel), c.storedAfter);
    }
}

}  // namespace
