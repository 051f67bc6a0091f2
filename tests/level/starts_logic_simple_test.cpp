/*
 * Checks that the star panel stores a fixed pattern of ratings when its scene starts and shows the
 * matching sprites. Each test loads a scene, runs the one frame in which the panel does its work,
 * then reads the settings store, the image sprites and the log. Settings that matter have to be
 * stored before that frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/level_fixture.h"
#include "platform/graphics/sprite.h"
#include "platform/ui/image.h"
#include "state/stored_keys.h"

namespace {

class StarPanelTest : public level_testing::LevelFixture {
protected:
    std::string spriteOf(const std::string& path) {
        const auto& sprite = component<engine::Image>(path).sprite;
        return sprite ? sprite->name : "none";
    }
};

TEST_F(StarPanelTest, WritesThePatternOverWhateverWasStoredAndShowsIt) {
    namespace keys = game::keys;
    // Values that differ from the pattern at indices 0, 1 and 3; indices 2 and 4 stay unset, so
    // both overwriting and first writing are covered.
    prefs().setInt(keys::starRating(0), 4);
    prefs().setInt(keys::starRating(1), 2);
    prefs().setInt(keys::starRating(3), 9);
    // Loaded directly because loadLevel would consume the log lines of the first frame, which are
    // compared below.
    harness.loadText(levelText(), "5");
    harness.frames(1);
    // Even indices get 3 and odd ones 1.
    const std::vector<int> ratings = {3, 1, 3, 1, 3};
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < ratings.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(prefs().getInt(keys::starRating(static_cast<int>(i))), ratings[i]);
        EXPECT_EQ(spriteOf("Canvas/Stars/Level" + std::to_string(i)), "Star" + std::to_string(ratings[i]));
        lines.push_back("value of level " + std::to_string(i) + "  " + std::to_string(ratings[i]));
    }
    std::vector<std::string> written;
    // Keeps only the panel's lines, since other components may log during the same frame; their
    // order must match too.
    for (const std::string& line : logLines()) {
        if (line.rfind("value of level", 0) == 0) written.push_back(line);
    }
    EXPECT_EQ(written, lines);
    // The level has five images, so nothing may be stored past index 4.
    EXPECT_FALSE(prefs().hasKey(keys::starRating(5)));
    EXPECT_EQ(prefs().getInt(keys::kLevel), 0) << "\"level\" itself is another key";
}

TEST_F(StarPanelTest, PanelWithoutImagesWritesNothing) {
    harness.loadText(R"({"objects": [{"name": "Stars", "components": [{"type": "StartsLogicSimple"}]}]})", "5");
    harness.frames(1);
    // Ratings are written per image, so without images the whole store stays empty.
    EXPECT_TRUE(prefs().all().empty());
}

// A stored rating the panel has no sprite for leaves its image alone, with a log line.
TEST_F(StarPanelTest, RatingWithoutASpriteLeavesTheImage) {
    harness.loadText(R"({"objects": [{"name": "Stars", "components": [{"type": "StartsLogicSimple", "fields": {
        "allImages": ["Stars/A", "Stars/B"], "star": ["Star1"]}}], "children": [
        {"name": "A", "components": [{"type": "Image", "fields": {"sprite": "NoStar"}}]},
        {"name": "B", "components": [{"type": "Image", "fields": {"sprite": "NoStar"}}]}]}]})",
                     "5");
    harness.frames(1);
    // Rating n takes the nth sprite: index 1 has rating 1 and gets the single "Star1", while index
    // 0 has rating 3 and would need a third one.
    EXPECT_EQ(spriteOf("Stars/A"), "NoStar") << "rating 3, but only one sprite";
    EXPECT_EQ(spriteOf("Stars/B"), "Star1");
    EXPECT_TRUE(logged("no star sprite for rating 3"));
}

}  // namespace
