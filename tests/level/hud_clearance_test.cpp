// What must stay clear of the in-level HUD, at a desktop's 1280x720 and a phone's 2400x1080, with the
// levels reached as the game reaches them (the ad manager from the start-up scene, so each level's
// request for the small banner puts it on the screen): the banner covers no piece of the HUD.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/object/scene_object.h"
#include "platform/object/transform.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/services.h"
#include "platform/scene/scene.h"
#include "platform/sdk/ad_screen.h"
#include "platform/sdk/ads_sdk.h"
#include "platform/store/settings_store.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "register_game.h"
#include "state/stored_keys.h"
#include "support/scene_harness.h"

namespace {

const glm::vec2 kClearanceScreens[] = {{1280.0f, 720.0f}, {2400.0f, 1080.0f}};

struct HudPiece {
    std::string path;
    engine::ScreenRect rect;
};

bool overlap(const engine::ScreenRect& a, const engine::ScreenRect& b) {
    return a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y && b.min.y < a.max().y;
}

std::string describe(const engine::ScreenRect& r) {
    return "(" + std::to_string(static_cast<int>(r.min.x)) + ", " + std::to_string(static_cast<int>(r.min.y)) + ") " +
           std::to_string(static_cast<int>(r.size.x)) + "x" + std::to_string(static_cast<int>(r.size.y));
}

void collectHudPieces(engine::SceneObject& o, const glm::vec2& screen, std::vector<HudPiece>& out) {
    if (!o.activeInHierarchy()) return;
    const auto* rt = o.getComponent<engine::RectTransform>();
    const bool drawn = o.getComponent<engine::Image>() || o.getComponent<engine::Text>() || o.getComponent<engine::Button>();
    if (rt && drawn) {
        const engine::ScreenRect rect = rt->screenRect(screen);
        // Full-screen layers (fades, backdrops, the tutorial's shade) are not pieces of the HUD.
        const bool fullScreen = rect.size.x >= screen.x * 0.9f && rect.size.y >= screen.y * 0.9f;
        if (rect.size.x > 0.5f && rect.size.y > 0.5f && !fullScreen) out.push_back({o.path(), rect});
    }
    for (engine::Transform* child : o.transform().children()) collectHudPieces(child->object(), screen, out);
}

// Every piece of every canvas of the scene that is on screen now.
std::vector<HudPiece> hudPieces(engine::Scene& scene, const glm::vec2& screen) {
    std::vector<HudPiece> out;
    for (engine::SceneObject* root : scene.roots()) collectHudPieces(*root, screen, out);
    return out;
}

class HudClearanceTest : public testing::Test {
protected:
    HudClearanceTest() : harness(game::registerGameComponents, FARMSIM_GAME_DATA) {
        harness.loadText(R"({"objects": [{"name": "Ads", "components": [{"type": "AdsManager"}]}]})", "Startup");
        harness.frames(1);
    }
    void openLevel(const std::string& level) {
        ASSERT_TRUE(harness.runtime().loadSceneNow(level));
        harness.seconds(0.9);  // the banner's ad has loaded and the objective has slid into place
    }
    std::vector<engine::ScreenRect> banners(const glm::vec2& screen) {
        engine::ads::AdScreen& ads = harness.host().services().ads->screen();
        std::vector<engine::ScreenRect> out;
        for (const engine::ads::AdRect& r : ads.layout(screen, harness.time().unscaledClock())) {
            if (r.role == engine::ads::AdRect::Role::Banner) out.push_back({r.min, r.size});
        }
        return out;
    }

    testing_support::SceneHarness harness;
};

// A first play of every level (the tutorials of levels 1 and 4 included, with their message line).
TEST_F(HudClearanceTest, TheSmallBannerCoversNoPieceOfTheHudInAnyLevel) {
    for (int level = 1; level <= 10; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        openLevel(std::to_string(level));
        for (const glm::vec2& screen : kClearanceScreens) {
            SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
            const std::vector<engine::ScreenRect> shown = banners(screen);
            ASSERT_EQ(shown.size(), 1u) << "the level shows the small banner";
            const std::vector<HudPiece> pieces = hudPieces(harness.scene(), screen);
            ASSERT_GT(pieces.size(), 10u);
            for (const HudPiece& piece : pieces) {
                EXPECT_FALSE(overlap(piece.rect, shown.front()))
                    << piece.path << " at " << describe(piece.rect) << " is under the banner at " << describe(shown.front());
            }
        }
    }
}

}  // namespace
