// What must stay clear of the in-level HUD and of the menus, at a desktop's 1280x720 and a phone's
// 2400x1080, with the screens reached as the game reaches them (from the real start-up scene, whose
// timed loader asks for the large banner, so a screen's request for the small banner puts it on the
// screen, where it stays for the screens after): no banner covers a piece of the HUD or of a menu, its panels and notices
// included, and at take-off in the flown levels the cows' pasture is in view and under no piece of
// the HUD; and every button and toggle of the menus and of a level's screens is at least a finger
// wide (48 dp on its short side).
#include <algorithm>
#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/common.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "level/game_logic.h"
#include "platform/graphics/camera.h"
#include "platform/object/scene_object.h"
#include "platform/object/transform.h"
#include "platform/physics/rigidbody.h"
#include "platform/registry/type_info.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/services.h"
#include "platform/scene/scene.h"
#include "platform/sdk/ad_screen.h"
#include "platform/sdk/ads_sdk.h"
#include "platform/store/settings_store.h"
#include "platform/touch/touch_screen.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "register_game.h"
#include "screen_rects.h"
#include "state/stored_keys.h"
#include "support/scene_harness.h"

namespace {

const glm::vec2 kClearanceScreens[] = {{1280.0f, 720.0f}, {2400.0f, 1080.0f}};

struct HudPiece {
    std::string path;
    engine::ScreenRect rect;
};

using screen_testing::describe;
using screen_testing::overlap;
using screen_testing::projectToScreen;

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

// A menu screen as a player sees it: the scenes opened in turn (the banner asked for by the first
// stays for the rest), the buttons then pressed and the panel they open, or a notice the ad's
// state would bring up.
struct MenuScreen {
    const char* name;
    std::vector<std::string> scenes;
    std::vector<std::string> presses;
    std::string opens;
    std::string notice;
    std::string levelCall = {};  // what the level controller is told when the screen is reached in a level
};

const MenuScreen kMenuScreens[] = {
    {"main menu", {"MainMenu"}, {}, {}, {}},
    {"settings", {"MainMenu"}, {"Canvas/Main/Settings"}, "Canvas/Settings", {}},
    {"quit panel", {"MainMenu"}, {"Canvas/Main/Exit"}, "Canvas/Quit", {}},
    {"no video notice", {"MainMenu"}, {}, {}, "Canvas/NotAvailable"},
    {"level selection", {"LevelSelect"}, {}, {}, {}},
    {"older level list", {"LevelSelect"}, {"Canvas/Main/Garage"}, "Canvas/OlderList", {}},
    {"vehicle selection", {"CarSelection"}, {}, {}, {}},
    {"a vehicle for sale", {"CarSelection"}, {"Canvas/Main/Next"}, "Canvas/Main/Price", {}},
    {"vehicle no video notice", {"CarSelection"}, {}, {}, "Canvas/NotAvailable"},
    {"garage yard", {"MainMenu", "garage"}, {}, {}, {}},
};

// The screens a level opens over its HUD (with the large banner beside them, so not in the table
// above).
const MenuScreen kLevelScreens[] = {
    {"pause screen", {"2"}, {"GameLogic/Canvas/Controls/PauseButton"}, "GameLogic/Canvas/Pause", {}},
    {"failed screen", {"2"}, {}, "GameLogic/Canvas/Failed", {}, "FailedCanvasShow"},
    {"clear screen", {"2"}, {}, "GameLogic/Canvas/Clear", {}, "ClearCanvasShow"},
    {"flown pause screen", {"7"}, {"GameLogic/Canvas/Controls/PauseButton"}, "GameLogic/Canvas/Pause", {}},
    {"flown failed screen", {"7"}, {}, "GameLogic/Canvas/Failed", {}, "FailedCanvasShow"},
    {"flown clear screen", {"7"}, {}, "GameLogic/Canvas/Clear", {}, "ClearCanvasShow"},
};

class HudClearanceTest : public testing::Test {
protected:
    // The game started as a player starts it, from the real start-up scene (whose timed loader asks
    // for the large banner) up to the main menu.
    HudClearanceTest() : harness(game::registerGameComponents, FARMSIM_GAME_DATA) {
        harness.host().services().prefs->setInt(game::keys::kPolicy, game::keys::kPolicyAccepted);
        EXPECT_TRUE(harness.runtime().loadSceneNow("Startup"));
        for (int i = 0; i < 60 * 20 && harness.runtime().activeSceneName() != "MainMenu"; ++i) {
            untilNoFullScreenAd();
            harness.frames(1);
        }
        EXPECT_EQ(harness.runtime().activeSceneName(), "MainMenu");
    }
    void openScene(const std::string& scene) {
        ASSERT_TRUE(harness.runtime().loadSceneNow(scene)) << scene;
        harness.seconds(0.9);  // the banner's ad has loaded and the objective has slid into place
        untilNoFullScreenAd();
    }
    void untilNoFullScreenAd() {
        // A screen may open with a full-screen ad (the level selection does): the player closes it.
        engine::ads::AdScreen& ads = harness.host().services().ads->screen();
        for (int i = 0; i < 50 && ads.fullScreenUp(); ++i) {
            harness.host().services().touch->tapAdButton(engine::ads::AdRect::Role::Close);
            harness.frames(1);
        }
    }
    // Taps a button as a finger would: false when a finger could not press it.
    bool press(const std::string& path) {
        engine::Button* button = harness.object(path).getComponent<engine::Button>();
        if (!button) return false;
        const auto why = harness.host().services().touch->tap(*button);
        EXPECT_FALSE(why) << path << " " << why.value_or("");
        return !why;
    }
    void openMenuScreen(const MenuScreen& menu) {
        harness.host().services().prefs->setInt(game::keys::kTutorial, 1);  // no tutorial hint over a level's screens
        for (const std::string& scene : menu.scenes) openScene(scene);
        for (const std::string& button : menu.presses) {
            ASSERT_TRUE(press(button)) << button;
            harness.seconds(0.3);
            untilNoFullScreenAd();
        }
        if (!menu.levelCall.empty()) {
            const auto logics = harness.scene().findComponents<game::GameLogic>();
            ASSERT_FALSE(logics.empty());
            {
                engine::Runtime::EventScope event(&harness.runtime());
                ASSERT_TRUE(engine::callMethod(*logics.front(), menu.levelCall, engine::MethodArg::none(), harness.runtime().log()))
                    << menu.levelCall;
            }
            harness.seconds(2.5);  // past the clear screen's delay
            untilNoFullScreenAd();
        }
        if (!menu.opens.empty()) {
            ASSERT_TRUE(harness.object(menu.opens).activeInHierarchy()) << menu.opens << " is not open";
        }
        if (!menu.notice.empty()) harness.object(menu.notice).setActive(true);
    }
    void expectClearOfTheBanner(const glm::vec2& screen, std::size_t leastPieces) {
        const std::vector<engine::ScreenRect> shown = banners(screen);
        ASSERT_EQ(shown.size(), 1u) << "the screen shows the small banner";
        const std::vector<HudPiece> pieces = hudPieces(harness.scene(), screen);
        ASSERT_GE(pieces.size(), leastPieces);
        for (const HudPiece& piece : pieces) {
            EXPECT_FALSE(overlap(piece.rect, shown.front()))
                << piece.path << " at " << describe(piece.rect) << " is under the banner at " << describe(shown.front());
        }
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
        openScene(std::to_string(level));
        for (const glm::vec2& screen : kClearanceScreens) {
            SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
            expectClearOfTheBanner(screen, 11);
        }
    }
}

TEST_F(HudClearanceTest, TheSmallBannerCoversNothingOfAnyMenuScreen) {
    for (const MenuScreen& menu : kMenuScreens) {
        SCOPED_TRACE(menu.name);
        openMenuScreen(menu);
        if (HasFatalFailure()) return;
        for (const glm::vec2& screen : kClearanceScreens) {
            SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
            expectClearOfTheBanner(screen, 3);
        }
    }
}

// A level's pause, failed and clear screens come with the large banner beside the small one: neither
// covers a piece of the screen's panel.
TEST_F(HudClearanceTest, NoBannerCoversThePanelOfALevelsScreen) {
    for (const MenuScreen& menu : kLevelScreens) {
        SCOPED_TRACE(menu.name);
        openMenuScreen(menu);
        if (HasFatalFailure()) return;
        for (const glm::vec2& screen : kClearanceScreens) {
            SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
            const std::vector<engine::ScreenRect> shown = banners(screen);
            EXPECT_FALSE(shown.empty());
            std::vector<HudPiece> pieces;
            collectHudPieces(harness.object(menu.opens + "/Panel"), screen, pieces);
            ASSERT_GE(pieces.size(), 4u);
            for (const engine::ScreenRect& banner : shown) {
                for (const HudPiece& piece : pieces) {
                    EXPECT_FALSE(overlap(piece.rect, banner))
                        << piece.path << " at " << describe(piece.rect) << " is under the banner at " << describe(banner);
                }
            }
        }
    }
}

constexpr float kLeastTouchTargetDp = 48.0f;

// Every button and toggle a finger can see on the screen now, with its rectangle.
void collectTouchTargets(engine::SceneObject& o, const glm::vec2& screen, std::vector<HudPiece>& out) {
    if (!o.activeInHierarchy()) return;
    const auto* rt = o.getComponent<engine::RectTransform>();
    if (rt && (o.getComponent<engine::Button>() || o.getComponent<engine::Toggle>())) out.push_back({o.path(), rt->screenRect(screen)});
    for (engine::Transform* child : o.transform().children()) collectTouchTargets(child->object(), screen, out);
}

void expectFingerWideTargets(engine::Scene& scene) {
    for (const glm::vec2& screen : kClearanceScreens) {
        SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
        const float pixelsPerDp = engine::ads::AdScreen::densityFor(screen);
        std::vector<HudPiece> targets;
        for (engine::SceneObject* root : scene.roots()) collectTouchTargets(*root, screen, targets);
        EXPECT_GE(targets.size(), 1u);
        for (const HudPiece& target : targets) {
            const float shortSideDp = std::min(target.rect.size.x, target.rect.size.y) / pixelsPerDp;
            EXPECT_GE(shortSideDp + 0.01f, kLeastTouchTargetDp)
                << target.path << " at " << describe(target.rect) << " is " << shortSideDp << " dp on its short side";
        }
    }
}

TEST_F(HudClearanceTest, EveryButtonOfEveryMenuScreenIsAFingerWideAtLeast) {
    for (const auto& table : {std::span<const MenuScreen>(kMenuScreens), std::span<const MenuScreen>(kLevelScreens)}) {
        for (const MenuScreen& menu : table) {
            SCOPED_TRACE(menu.name);
            openMenuScreen(menu);
            if (HasFatalFailure()) return;
            expectFingerWideTargets(harness.scene());
        }
    }
}

// The privacy notice of a first start, in the start-up scene as the game opens it.
TEST(HudTouchTargetTest, ThePrivacyNoticesButtonsAreAFingerWideAtLeast) {
    testing_support::SceneHarness harness(game::registerGameComponents, FARMSIM_GAME_DATA);
    ASSERT_TRUE(harness.runtime().loadSceneNow("Startup"));
    harness.seconds(0.5);
    ASSERT_TRUE(harness.object("Canvas/Privacy").activeInHierarchy());
    expectFingerWideTargets(harness.scene());
}

// Where a point of the world shows on a screen of `screen` pixels through `camera`; false behind it.
// The screen rectangle of a cow standing at `at`: a box about a cow's size around it.
bool cowOnScreen(const engine::Camera& camera, const glm::vec2& screen, const glm::vec3& at, engine::ScreenRect& out) {
    glm::vec2 lo{1e9f}, hi{-1e9f};
    for (float dx : {-1.2f, 1.2f}) {
        for (float dz : {-1.2f, 1.2f}) {
            for (float dy : {0.0f, 1.6f}) {
                glm::vec2 p;
                if (!projectToScreen(camera, screen, at + glm::vec3(dx, dy, dz), p)) return false;
                lo = glm::min(lo, p);
                hi = glm::max(hi, p);
            }
        }
    }
    out = {lo, hi - lo};
    return true;
}

// The cows' places: where each stands at the start and every point of the loops they walk.
std::vector<std::pair<std::string, glm::vec3>> pasturePlaces(engine::SceneObject& pasture) {
    std::vector<std::pair<std::string, glm::vec3>> out;
    for (engine::Transform* child : pasture.transform().children()) {
        engine::SceneObject& part = child->object();
        if (part.name().rfind("Cow", 0) == 0) out.emplace_back(part.name(), child->position());
        if (part.name().rfind("Path", 0) != 0) continue;
        for (engine::Transform* point : child->children()) out.emplace_back(part.name() + "/" + point->object().name(), point->position());
    }
    return out;
}

TEST_F(HudClearanceTest, AtTakeOffTheCowsAreInViewAndUnderNoPieceOfTheHud) {
    harness.host().services().prefs->setInt(game::keys::kTutorialAir, 1);  // no hint over the view
    for (const char* level : {"4", "7", "8", "9", "10"}) {
        SCOPED_TRACE(std::string("level ") + level);
        openScene(level);
        harness.seconds(0.6);  // the follow camera has settled behind the helicopter on its pad
        const engine::Camera* camera = engine::findRenderCamera(harness.runtime());
        ASSERT_NE(camera, nullptr);
        engine::SceneObject* pasture = harness.scene().findByName("Pasture");
        ASSERT_NE(pasture, nullptr);
        const auto places = pasturePlaces(*pasture);
        ASSERT_GE(places.size(), 3u);
        for (const glm::vec2& screen : kClearanceScreens) {
            SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
            std::vector<HudPiece> pieces = hudPieces(harness.scene(), screen);
            for (const engine::ScreenRect& banner : banners(screen)) pieces.push_back({"the small banner", banner});
            const engine::ScreenRect view{{0.0f, 0.0f}, screen};
            for (const auto& [name, at] : places) {
                engine::ScreenRect cow;
                const bool ahead = cowOnScreen(*camera, screen, at, cow);
                if (name.rfind("Cow", 0) == 0) {
                    EXPECT_TRUE(ahead && overlap(cow, view)) << name << " is out of view";
                }
                if (!ahead) continue;
                const auto under = std::find_if(pieces.begin(), pieces.end(), [&](const HudPiece& p) { return overlap(cow, p.rect); });
                EXPECT_TRUE(under == pieces.end()) << name << " at " << describe(cow) << " is under " << under->path;
            }
        }
    }
}

// The screen rectangle of a box standing at `at` (half its width `halfWidth`, `height` tall).
bool standingBoxOnScreen(const engine::Camera& camera, const glm::vec2& screen, const glm::vec3& at, float halfWidth, float height,
                         engine::ScreenRect& out) {
    glm::vec2 lo{1e9f}, hi{-1e9f};
    for (float dx : {-halfWidth, halfWidth}) {
        for (float dz : {-halfWidth, halfWidth}) {
            for (float dy : {0.0f, height}) {
                glm::vec2 p;
                if (!projectToScreen(camera, screen, at + glm::vec3(dx, dy, dz), p)) return false;
                lo = glm::min(lo, p);
                hi = glm::max(hi, p);
            }
        }
    }
    out = {lo, hi - lo};
    return true;
}

// The tall scenery of a flown level a player looks past: the wind pumps in the way and the windmill.
std::vector<std::pair<std::string, glm::vec3>> tallScenery(engine::Scene& scene) {
    std::vector<std::pair<std::string, glm::vec3>> out;
    for (const char* group : {"World/Obstacles", "Ambient"}) {
        engine::SceneObject* parent = scene.find(group);
        if (!parent) continue;
        for (engine::Transform* child : parent->transform().children()) {
            const std::string& name = child->object().name();
            if (name == "restrict" || name == "Windmill") out.emplace_back(std::string(group) + "/" + name, child->position());
        }
    }
    return out;
}

// A flown level, the number of wind pumps standing in its way and whether it is played for the
// first time.
struct FlownLevel {
    const char* scene;
    std::size_t pumps;
    bool firstPlay = false;
};

// Level 4 is the air tutorial: on a first play its introduction pages come up over a frozen view a
// second in, and its message line stays on the HUD for the flight; played again it starts as the
// other flown levels do.
const FlownLevel kFlownLevels[] = {{"7", 3}, {"8", 4}, {"9", 5}, {"10", 6}, {"4", 2, true}, {"4", 2}};

// From the pad, climbing, and on the way to the field (the camera settled behind the helicopter at
// each point), no wind pump and no windmill of a flown level stands under a piece of the HUD:
// nothing tall looks as if it were standing behind the flight controls.
TEST_F(HudClearanceTest, OnTheWayToTheFieldNoTallSceneryOfAFlownLevelStandsUnderTheHud) {
    constexpr float kPumpHalfWidth = 1.6f;  // the wheel's reach round the tower
    constexpr float kPumpHeight = 13.5f;
    for (const FlownLevel& level : kFlownLevels) {
        SCOPED_TRACE(std::string("level ") + level.scene + (level.firstPlay ? ", first play" : ""));
        harness.host().services().prefs->setInt(game::keys::kTutorialAir, level.firstPlay ? 0 : 1);
        openScene(level.scene);
        if (level.firstPlay) {
            harness.seconds(0.3);  // the introduction has come up
            engine::SceneObject& hint = harness.object("TutorialHUD/Hint");
            ASSERT_TRUE(hint.activeInHierarchy()) << "the air tutorial's introduction";
            for (int page = 0; page < 10 && hint.activeInHierarchy(); ++page) ASSERT_TRUE(press("TutorialHUD/Hint/GotIt"));
            ASSERT_FALSE(hint.activeInHierarchy());
            ASSERT_TRUE(harness.object("TutorialHUD/MessageLine").activeInHierarchy());
        }
        harness.seconds(6.0);  // the objective banner has slid away, as it does before the helicopter is far up
        for (const glm::vec2& screen : kClearanceScreens) {
            const auto* objective = harness.object("GameLogic/Canvas/HUD/Objective").getComponent<engine::RectTransform>();
            const engine::ScreenRect away = objective->screenRect(screen);
            EXPECT_TRUE(away.min.y >= screen.y || away.max().y <= 0.0f) << "the slid-away objective banner is out of view at " << screen.x;
        }
        engine::SceneObject* heli = harness.scene().findByName("Helicopter");
        ASSERT_NE(heli, nullptr);
        ASSERT_TRUE(heli->activeInHierarchy()) << "the level has not put its helicopter on the pad";
        const glm::vec3 pad = heli->transform().position();
        const glm::vec3 field = harness.object("World/Field/SprayZone").transform().position();
        const auto scenery = tallScenery(harness.scene());
        ASSERT_EQ(scenery.size(), level.pumps + 1) << "the level's wind pumps and its windmill";
        // Where the flight is: on the pad, climbed over it, then a third and two thirds of the way at transit height.
        const glm::vec3 stops[] = {pad, pad + glm::vec3(0, 8, 0), glm::mix(pad, field, 1.0f / 3.0f) + glm::vec3(0, 16, 0),
                                   glm::mix(pad, field, 2.0f / 3.0f) + glm::vec3(0, 16, 0)};
        for (const glm::vec3& stop : stops) {
            SCOPED_TRACE(testing::Message() << "helicopter at " << stop.y << " m, " << stop.z << " m north");
            heli->transform().setPosition(stop);
            if (auto* body = heli->getComponent<engine::Rigidbody>()) body->setVelocity(glm::vec3(0.0f));
            harness.seconds(0.6);
            if (level.firstPlay && harness.object("TutorialHUD/Hint").activeInHierarchy()) {
                // Over the field the tutorial freezes the view on its spray hint: SPRAY, as the hint asks, lets the flight go on.
                ASSERT_TRUE(press("Helicopter/FlightHUD/Spray/Start"));
                ASSERT_FALSE(harness.object("TutorialHUD/Hint").activeInHierarchy());
                heli->transform().setPosition(stop);
                harness.seconds(0.6);
            }
            heli->transform().setPosition(stop);
            const engine::Camera* camera = engine::findRenderCamera(harness.runtime());
            ASSERT_NE(camera, nullptr);
            for (const glm::vec2& screen : kClearanceScreens) {
                SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
                std::vector<HudPiece> pieces = hudPieces(harness.scene(), screen);
                ASSERT_GE(pieces.size(), 11u) << "the flight controls are on the screen";
                for (const engine::ScreenRect& banner : banners(screen)) pieces.push_back({"the small banner", banner});
                for (const auto& [name, at] : scenery) {
                    engine::ScreenRect box;
                    if (!standingBoxOnScreen(*camera, screen, at, kPumpHalfWidth, kPumpHeight, box)) continue;
                    const auto under = std::find_if(pieces.begin(), pieces.end(), [&](const HudPiece& p) { return overlap(box, p.rect); });
                    EXPECT_TRUE(under == pieces.end())
                        << name << " at (" << at.x << ", " << at.z << ") on screen " << describe(box) << " is under " << under->path;
                }
            }
        }
    }
}

}  // namespace
