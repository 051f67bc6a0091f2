// Where the banners stand on every screen of the game, reached as a player reaches it from the real
// start-up scene (whose timed loader asks for the large banner): in every state of the two banners
// (none, the small one, the large one, both) and at a desktop's 1280x720, a phone's 2400x1080 and the
// same phone with a notch, no control a finger could press lies under a shown banner; and each screen
// gives the banners the place it promises (the small banner on the menus and in the levels, the
// large one on the loading screen and beside a level's pause, failed and clear panels).
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ads/ads_manager.h"
#include "level/game_logic.h"
#include "platform/object/scene_object.h"
#include "platform/registry/type_info.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/services.h"
#include "platform/scene/scene.h"
#include "platform/sdk/ads_sdk.h"
#include "platform/store/settings_store.h"
#include "platform/system/system.h"
#include "platform/touch/touch_screen.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "register_game.h"
#include "state/stored_keys.h"
#include "support/scene_harness.h"

namespace {

struct Display {
    const char* name;
    glm::vec2 size;
    engine::SystemServices::SafeArea notch;
};

const Display kDisplays[] = {
    {"1280x720", {1280.0f, 720.0f}, {}},
    {"2400x1080", {2400.0f, 1080.0f}, {}},
    {"2400x1080 with a notch", {2400.0f, 1080.0f}, {0.04f, 0.0f, 0.04f, 0.02f}},
};

// A screen as the player reaches it: the scene opened from the one before (or a level's own
// screen), the buttons then pressed, and which banners the screen has room for.
struct Screen {
    const char* name;
    std::string scene;  // empty: the screen the start-up flow ends on
    std::vector<std::string> presses;
    std::string levelCall;  // what the level controller is told, for a level's failed and clear screens
    bool roomForSmall;
    bool roomForLarge;
};

const Screen kScreens[] = {
    {"main menu", "", {}, {}, true, false},
    {"settings", "", {"Canvas/Main/Settings"}, {}, true, false},
    {"quit panel", "", {"Canvas/Main/Exit"}, {}, true, false},
    {"level selection", "LevelSelect", {}, {}, true, false},
    {"older level list", "LevelSelect", {"Canvas/Main/Garage"}, {}, true, false},
    {"vehicle selection", "CarSelection", {}, {}, true, false},
    {"a vehicle for sale", "CarSelection", {"Canvas/Main/Next"}, {}, true, false},
    {"garage yard", "garage", {}, {}, true, false},
    {"level 1, first play", "1", {}, {}, true, false},
    {"level 1", "1", {}, {}, true, false},
    {"level 2", "2", {}, {}, true, false},
    {"level 4, first play", "4", {}, {}, true, false},
    {"level 7", "7", {}, {}, true, false},
    {"pause screen", "2", {"GameLogic/Canvas/Controls/PauseButton"}, {}, true, true},
    {"failed screen", "2", {}, "FailedCanvasShow", true, true},
    {"clear screen", "2", {}, "ClearCanvasShow", true, true},
    {"flown pause screen", "7", {"GameLogic/Canvas/Controls/PauseButton"}, {}, true, true},
    {"flown clear screen", "7", {}, "ClearCanvasShow", true, true},
};

struct BannerState {
    const char* name;
    bool small, large;
};
const BannerState kBannerStates[] = {
    {"no banner", false, false}, {"small banner", true, false}, {"large banner", false, true}, {"both", true, true}};

class AdRoomTest : public testing::Test {
protected:
    AdRoomTest() : harness(game::registerGameComponents, FARMSIM_GAME_DATA) {}

    engine::Services& services() { return harness.host().services(); }
    game::AdsManager& ads() { return *game::AdsManager::instance(harness.runtime()).get(); }

    void closeFullScreenAds() {
        // A screen may open with a full-screen ad; the player closes it with its X.
        for (int i = 0; i < 20 && services().ads->screen().fullScreenUp(); ++i) {
            services().touch->tapAdButton(engine::ads::AdRect::Role::Close);
            harness.frames(1);
        }
    }

    // A later start of the game, as a player sees it: the start-up scene with its timed loader,
    // which shows the large banner, up to the main menu.
    void startTheGame() {
        services().prefs->setInt(game::keys::kPolicy, game::keys::kPolicyAccepted);
        ASSERT_TRUE(harness.runtime().loadSceneNow("Startup"));
        for (int i = 0; i < 60 * 20 && harness.runtime().activeSceneName() != "MainMenu"; ++i) {
            closeFullScreenAds();
            harness.frames(1);
        }
        ASSERT_EQ(harness.runtime().activeSceneName(), "MainMenu");
        harness.seconds(0.5);
    }

    void open(const Screen& screen) {
        const bool firstPlay = std::string(screen.name).find("first play") != std::string::npos;
        services().prefs->setInt(game::keys::kTutorial, firstPlay ? 0 : 1);
        services().prefs->setInt(game::keys::kTutorialAir, firstPlay ? 0 : 1);
        if (!screen.scene.empty()) {
            ASSERT_TRUE(harness.runtime().loadSceneNow(screen.scene)) << screen.scene;
            harness.seconds(1.0);  // the screen's own banner request has been served, the objective has slid in
            closeFullScreenAds();
        }
        for (const std::string& path : screen.presses) {
            auto* button = harness.object(path).getComponent<engine::Button>();
            ASSERT_NE(button, nullptr) << path;
            const auto why = services().touch->tap(*button);
            ASSERT_FALSE(why) << path << " " << *why;
            harness.seconds(0.3);
            closeFullScreenAds();
        }
        if (!screen.levelCall.empty()) {
            auto* level = harness.scene().findComponent<game::GameLogic>();
            ASSERT_NE(level, nullptr);
            {
                engine::Runtime::EventScope event(&harness.runtime());
                ASSERT_TRUE(engine::callMethod(*level, screen.levelCall, engine::MethodArg::none(), harness.runtime().log()));
            }
            harness.seconds(2.5);  // past the clear screen's delay
            closeFullScreenAds();
        }
    }

    void setBanners(const BannerState& state) {
        if (state.small)
            ads().ShowSmallBanner();
        else
            ads().HideSmallBanner();
        if (state.large)
            ads().ShowLargeBanner();
        else
            ads().HideLargeBanner();
    }

    std::vector<engine::ads::AdRect> shownBanners(const glm::vec2& size) {
        std::vector<engine::ads::AdRect> out;
        for (const auto& r : services().ads->screen().layout(size, services().ads->now())) {
            if (r.role == engine::ads::AdRect::Role::Banner) out.push_back(r);
        }
        return out;
    }

    // Every control a finger could press now at a point (of a 7 x 7 grid over it) under a shown
    // banner, named.
    std::vector<std::string> pressablePointsUnderBanners(const glm::vec2& size) {
        std::vector<std::string> out;
        const auto banners = shownBanners(size);
        if (banners.empty()) return out;
        engine::EventSystem& ui = *services().ui;
        for (engine::Scene* scene : {&harness.runtime().persistentScene(), &harness.runtime().activeScene()}) {
            for (engine::Selectable* control : scene->findComponents<engine::Selectable>()) {
                const auto* rect = control->gameObject().getComponent<engine::RectTransform>();
                if (!rect || !control->canReceiveInput()) continue;
                const engine::ScreenRect r = rect->screenRect(size);
                const bool nearABanner = std::any_of(banners.begin(), banners.end(), [&](const engine::ads::AdRect& b) {
                    return r.min.x < b.min.x + b.size.x && b.min.x < r.max().x && r.min.y < b.min.y + b.size.y && b.min.y < r.max().y;
                });
                if (!nearABanner) continue;
                for (int i = 0; i <= 6; ++i) {
                    for (int j = 0; j <= 6; ++j) {
                        const glm::vec2 p =
                            r.min + r.size * glm::vec2(0.05f + 0.15f * static_cast<float>(i), 0.05f + 0.15f * static_cast<float>(j));
                        if (ui.hitTest(p) != control) continue;  // another piece of the UI is over it there
                        for (const auto& banner : banners) {
                            if (banner.contains(p)) {
                                out.push_back(control->gameObject().path() + " under the " + banner.text);
                                i = j = 7;
                            }
                        }
                    }
                }
            }
        }
        return out;
    }

    testing_support::SceneHarness harness;
};

TEST_F(AdRoomTest, NoBannerEverCoversAControlAndEachScreenGivesTheBannersTheirPlace) {
    startTheGame();
    if (HasFatalFailure()) return;
    for (const Screen& screen : kScreens) {
        SCOPED_TRACE(screen.name);
        // The banners asked for so far stay asked for, as in a run of the game.
        if (screen.scene.empty()) {
            ASSERT_TRUE(harness.runtime().loadSceneNow("MainMenu"));
        }
        open(screen);
        if (HasFatalFailure()) return;
        for (const BannerState& state : kBannerStates) {
            SCOPED_TRACE(state.name);
            setBanners(state);
            for (const Display& display : kDisplays) {
                SCOPED_TRACE(display.name);
                services().ui->setScreenSize(display.size);
                services().system->setSafeArea(display.notch);
                for (const std::string& covered : pressablePointsUnderBanners(display.size)) ADD_FAILURE() << covered;
                std::string shown;
                for (const auto& banner : shownBanners(display.size)) shown += banner.text + "; ";
                const bool small = shown.find("320x50") != std::string::npos, large = shown.find("300x250") != std::string::npos;
                EXPECT_EQ(small, state.small && screen.roomForSmall) << "shown: " << shown;
                EXPECT_EQ(large, state.large && screen.roomForLarge) << "shown: " << shown;
                // Inside the safe area: never under a notch.
                for (const auto& banner : shownBanners(display.size)) {
                    EXPECT_GE(banner.min.x, display.notch.left * display.size.x - 0.5f);
                    EXPECT_LE(banner.min.x + banner.size.x, display.size.x * (1.0f - display.notch.right) + 0.5f);
                }
            }
        }
        services().system->setSafeArea({});
    }
}

// The start-up screen is the one that shows the large banner as it loads: beside its loading panel,
// over none of its texts.
TEST_F(AdRoomTest, TheLoadingScreenShowsTheLargeBannerBesideItsPanel) {
    services().prefs->setInt(game::keys::kPolicy, game::keys::kPolicyAccepted);
    ASSERT_FALSE(services().ads->set("fill", "appopen off"));
    ASSERT_TRUE(harness.runtime().loadSceneNow("Startup"));
    harness.seconds(2.5);  // the timed loader asked for it at 1.5 s
    for (const Display& display : kDisplays) {
        SCOPED_TRACE(display.name);
        services().ui->setScreenSize(display.size);
        services().system->setSafeArea(display.notch);
        const auto banners = shownBanners(display.size);
        ASSERT_EQ(banners.size(), 1u);
        EXPECT_NE(banners.front().text.find("300x250"), std::string::npos);
        const engine::ScreenRect panel = harness.object("Canvas/Loading").getComponent<engine::RectTransform>()->screenRect(display.size);
        EXPECT_LE(panel.max().x, banners.front().min.x) << "the loading panel stands left of the banner";
    }
}

}  // namespace
