// The HUD's numbers and its objective banner, on a small canvas built in the test.
#include <gtest/gtest.h>

#include <limits>

#include "level/hud_readouts.h"
#include "level/objective_banner.h"
#include "platform/registry/registry.h"
#include "platform/scene/scene.h"
#include "platform/store/settings_store.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "register_game.h"
#include "state/stored_keys.h"
#include "support/scene_harness.h"

namespace {

// The percentage is cut, not rounded to the nearest: 0.999 shows 99, so the text reads 100 % only
// for a bar that is really full. Fractions outside 0 to 1 are clamped, which turns -0.5 into 0 and
// 1.7 into 100.
TEST(HudReadoutsTest, PercentagesRoundDownAndStayInRange) {
    // 0.29f is stored slightly below 0.29, so cutting its exact product with 100 would show 28;
    // the case demands 29. NaN needs a case of its own because ordered comparisons with it are
    // false and converting it to an integer is undefined.
    const struct {
        float fraction;
        const char* text;
    } cases[] = {{0.0f, "0 %"},    {0.004f, "0 %"}, {0.5f, "50 %"},
                 {0.999f, "99 %"}, {1.0f, "100 %"}, {0.29f, "29 %"},
                 {-0.5f, "0 %"},   {1.7f, "100 %"}, {std::numeric_limits<float>::quiet_NaN(), "0 %"}};
    for (const auto& c : cases) EXPECT_EQ(game::HudReadouts::percent(c.fraction), c.text) << c.fraction;
}

TEST(HudReadoutsTest, LabelsFollowTheBarTheGaugeTheStoredCoinsAndTheScene) {
    testing_support::SceneHarness harness(game::registerGameComponents);
    // The second argument, "7", is the scene name, and the level label is built from it.
    harness.loadText(R"({"objects": [
      {"name": "Bar", "components": [{"type": "RectTransform"}, {"type": "Image", "fields": {"fillAmount": 0.25}}]},
      {"name": "Fuel", "components": [{"type": "RectTransform"}, {"type": "Image", "fields": {"fillAmount": 1}}]},
      {"name": "BarText", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
      {"name": "FuelText", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
      {"name": "Coins", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
      {"name": "Level", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
      {"name": "Readouts", "components": [{"type": "HudReadouts", "fields": {"progressFill": "Bar", "progressText": "BarText",
        "fuelFill": "Fuel", "fuelText": "FuelText", "coinsText": "Coins", "levelText": "Level"}}]}
    ]})",
                     "7");
    harness.host().services().prefs->setInt(game::keys::kCoins, 350);
    harness.frames(1);
    const auto text = [&](const char* path) { return harness.object(path).getComponent<engine::Text>()->text; };
    EXPECT_EQ(text("BarText"), "25 %");
    EXPECT_EQ(text("FuelText"), "100 %");
    EXPECT_EQ(text("Coins"), "350");
    EXPECT_EQ(text("Level"), "Level 7");

    // Changes all three sources at once; a single frame must then be enough for the labels to
    // follow. 0.125 is 12.5 percent and is cut to 12.
    harness.object("Bar").getComponent<engine::Image>()->setFillAmount(0.8f);
    harness.object("Fuel").getComponent<engine::Image>()->setFillAmount(0.125f);
    harness.host().services().prefs->setInt(game::keys::kCoins, 400);
    harness.frames(1);
    EXPECT_EQ(text("BarText"), "80 %");
    EXPECT_EQ(text("FuelText"), "12 %");
    EXPECT_EQ(text("Coins"), "400");
}

class ObjectiveBannerTest : public testing::Test {
protected:
    // The resting place is y = -28 and the hidden place is 200 higher, at -28 + 200 = 172; the
    // tests compare against these two values. Sliding in, staying and sliding out take at most 0.5
    // + 3 + 0.5 = 4 seconds.
    ObjectiveBannerTest() : harness(game::registerGameComponents) {
        harness.loadText(R"({"objects": [
          {"name": "Banner", "components": [
            {"type": "RectTransform", "fields": {"anchoredPosition": [0, -28]}},
            {"type": "ObjectiveBanner", "fields": {"message": "Banner/Text", "showSeconds": 3, "slideSeconds": 0.5, "hiddenRise": 200}}],
           "children": [{"name": "Text", "components": [{"type": "RectTransform"}, {"type": "Text", "fields": {"text": "Drive to the field."}}]}]}
        ]})");
    }
    float y() { return harness.object("Banner").getComponent<engine::RectTransform>()->anchoredPosition.y; }
    // Only changes the text component and tells the banner nothing, so the banner has to notice a
    // new objective by itself.
    void say(const std::string& message) { harness.object("Banner/Text").getComponent<engine::Text>()->text = message; }
    testing_support::SceneHarness harness;
};

TEST_F(ObjectiveBannerTest, SlidesInStaysThenSlidesAwayAndReturnsForANewObjective) {
    harness.frames(1);
    EXPECT_GT(y(), 100.0f);  // starts above its place, sliding in
    harness.seconds(1.0);
    EXPECT_FLOAT_EQ(y(), -28.0f);  // in place
    harness.seconds(3.0);
    EXPECT_FLOAT_EQ(y(), 172.0f);  // gone up by its rise
    harness.seconds(2.0);
    EXPECT_FLOAT_EQ(y(), 172.0f);  // and stays away while the objective is the same

    say("Unload the grain into the truck.");
    harness.seconds(1.0);
    EXPECT_FLOAT_EQ(y(), -28.0f);  // back for the new objective
    harness.seconds(4.0);
    EXPECT_FLOAT_EQ(y(), 172.0f);

    // Switched off and on again (the close button, then a new trigger), it shows its text again.
    harness.object("Banner").setActive(false);
    // This frame runs with the banner off. Its text does not change meanwhile, so the return below
    // comes from the switching on and not from a new message.
    harness.frames(1);
    harness.object("Banner").setActive(true);
    harness.seconds(1.0);
    EXPECT_FLOAT_EQ(y(), -28.0f);
}

TEST_F(ObjectiveBannerTest, PausedGameStillMovesTheBanner) {
    // At time scale 0 the game clock stands still, so the slide can finish within this second only
    // if it is timed by real time.
    harness.setTimeScale(0.0f);
    harness.seconds(1.0);
    EXPECT_FLOAT_EQ(y(), -28.0f);
    say("");
    // An empty message puts the banner at its hidden place within one frame, without the
    // half-second slide.
    harness.frames(1);
    EXPECT_FLOAT_EQ(y(), 172.0f);  // nothing to say: out of the way
}

}  // namespace
