/*
 * Drives the level controller in a loaded level and checks its visible effects: the screen that is
 * up, the time scale, the stored coins and progress, the ad requests, the sounds and the log. Most
 * tests store preferences first and load the level after, then call one operation and read the
 * effects back. Reading the ad requests also empties the record, so a bare adRequests() call
 * discards what earlier steps asked for. Delays are tested by stopping just short of the moment
 * and then stepping just past it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/game_logic.h"
#include "level/level_fixture.h"
#include "level/trigger_level_fail_on_fuel.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_system.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/text.h"
#include "state/run_flags.h"
#include "state/stored_keys.h"

namespace {

using level_testing::LevelFixture;
using Lines = std::vector<std::string>;
namespace keys = game::keys;

class GameLogicTest : public LevelFixture {};

TEST_F(GameLogicTest, SceneStartSetsUpTheLevel) {
    prefs().setInt(keys::kCar, 2);
    harness.setTimeScale(0.0f);  // as a paused level left it
    harness.loadText(levelText(), "5");
    // One frame lets the scene's start-up run; the checks below read what it has set.
    harness.frames(1);

    EXPECT_EQ(timeScale(), 1.0f);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(isOn("Vehicles/Tractor" + std::to_string(i)), i == 2) << i;
    EXPECT_FALSE(isOn("World/DetachZone"));
    EXPECT_EQ(component<engine::Text>("Canvas/HUD/Objective/Text").text, "drive to the cultivator");
    EXPECT_FLOAT_EQ(logic().MultiplyForPercentage, 2.43f);
    EXPECT_EQ(screens(), "main");
    EXPECT_EQ(adRequests(), (Lines{"ShowSmallBanner", "HideLargeBanner"})) << "play starts without the loading screen's large banner";
    EXPECT_TRUE(logic().isInvoking("DelayCheck"));
}

// The changeover lies between 9 and 10: scenes numbered 1 and 9 get 2.43, while 10 and 12 keep the
// 1.5 set in the scene. A name that is no number also keeps 1.5, but is logged.
TEST_F(GameLogicTest, PerCellFactorDependsOnTheLevelNumber) {
    struct Case {
        const char* scene;
        float factor;  // the scene sets 1.5
        bool complains;
    };
    // Farm stands last, so its complaint cannot be mistaken for one from a numbered scene, even if
    // the log is kept from load to load.
    for (const Case& c :
         {Case{"1", 2.43f, false}, Case{"9", 2.43f, false}, Case{"10", 1.5f, false}, Case{"12", 1.5f, false}, Case{"Farm", 1.5f, true}}) {
        SCOPED_TRACE(c.scene);
        harness.loadText(levelText(), c.scene);
        harness.frames(1);
        EXPECT_FLOAT_EQ(logic().MultiplyForPercentage, c.factor);
        EXPECT_EQ(logged("is not named by a level number"), c.complains);
    }
}

TEST_F(GameLogicTest, StoredVehicleIndexIsCheckedAgainstTheLevelsVehicles) {
    struct Case {
        int stored;
        int switchedOn;
        bool complains;
    };
    // The level has five vehicles, so 0 to 4 are valid. 4 and 5 test the upper edge and -1 the
    // lower one; an index outside the range switches on vehicle 0 instead.
    for (const Case& c : {Case{0, 0, false}, Case{3, 3, false}, Case{4, 4, false}, Case{5, 0, true}, Case{7, 0, true}, Case{-1, 0, true}}) {
        SCOPED_TRACE(c.stored);
        prefs().setInt(keys::kCar, c.stored);
        harness.loadText(levelText(), "5");
        harness.frames(1);
        for (int i = 0; i < 5; ++i) EXPECT_EQ(isOn("Vehicles/Tractor" + std::to_string(i)), i == c.switchedOn) << i;
        // The message holds the stored number, which differs in each case, so a complaint left
        // from an earlier case cannot match here.
        EXPECT_EQ(logged("stored car " + std::to_string(c.stored) + " is not a vehicle of this level"), c.complains);
        EXPECT_EQ(prefs().getInt(keys::kCar), c.stored) << "the stored choice is left alone";
    }
}

TEST_F(GameLogicTest, ClearPaysFiftyCoinsPerLevelAndUnlocksOnlyFromTheHighestLevel) {
    struct Case {
        int level, clear, coins;
        int coinsAfter, clearAfter;
    };
    // Pay is the stored level times 50: level 3 with 100 coins ends at 100 + 150 = 250. The unlock
    // needs clear to equal level: 4 and 4 gives 5, while a clear of 6 stays 6 and a clear of 1
    // below level 2 stays 1. Neither replaying an old level nor playing ahead moves progress.
    for (const Case& c : {Case{4, 4, 0, 200, 5}, Case{4, 6, 0, 200, 6}, Case{3, 3, 100, 250, 4}, Case{3, 4, 250, 400, 4},
                          Case{10, 10, 0, 500, 11}, Case{2, 1, 7, 107, 1}}) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " clear " << c.clear);
        prefs().setInt(keys::kLevel, c.level);
        prefs().setInt(keys::kClear, c.clear);
        prefs().setInt(keys::kCoins, c.coins);
        loadLevel();
        // The same slow motion that RespawnCanvasShow leaves behind; the clear has to bring the
        // time scale back to 1.
        harness.setTimeScale(0.1f);
        logic().ClearCanvasShow();
        EXPECT_EQ(prefs().getInt(keys::kCoins), c.coinsAfter);
        EXPECT_EQ(prefs().getInt(keys::kClear), c.clearAfter);
        EXPECT_EQ(prefs().getInt(keys::kLevel), c.level);
        EXPECT_EQ(timeScale(), 1.0f);
        EXPECT_EQ(played("Clear"), 1u);
    }
}

// Stored values come from a file anyone can edit: a clear never wraps the balance and never pays
// for a level the game does not have.
TEST_F(GameLogicTest, ClearPaysSafelyWhateverTheStoreHolds) {
    constexpr int kMax = 2147483647;
    struct Case {
        const char* scene;
        int level, clear, coins;
        int coinsAfter, clearAfter;
        bool complains;
    };
    // 5 * 50 = 250 on top of kMax - 100 stops at kMax instead of wrapping. When the stored level
    // is not one of the game's, the scene's number stands in for it: scene 3 pays 150 for kMax and
    // for -5 alike. That number also decides the unlock, so scene 6 with clear 6 gives 7, while
    // scene 2 with clear 0 stays at 0. Farm offers no number either, so it pays nothing and
    // unlocks nothing.
    for (const Case& c :
         {Case{"5", 5, 5, kMax - 100, kMax, 6, false}, Case{"5", 5, 1, kMax, kMax, 1, false}, Case{"3", kMax, kMax, 0, 150, kMax, true},
          Case{"3", -5, 1, 0, 150, 1, true}, Case{"6", 1000000, 6, 10, 310, 7, true}, Case{"2", 0, 0, 0, 100, 0, true},
          Case{"Farm", 11, 11, 40, 40, 11, true}}) {
        SCOPED_TRACE(testing::Message() << "scene " << c.scene << " level " << c.level << " coins " << c.coins);
        prefs().setInt(keys::kLevel, c.level);
        prefs().setInt(keys::kClear, c.clear);
        prefs().setInt(keys::kCoins, c.coins);
        loadLevel(c.scene);
        logic().ClearCanvasShow();
        EXPECT_EQ(prefs().getInt(keys::kCoins), c.coinsAfter);
        EXPECT_EQ(prefs().getInt(keys::kClear), c.clearAfter);
        EXPECT_EQ(logged("stored level " + std::to_string(c.level) + " is not a level of the game"), c.complains);
    }
}

TEST_F(GameLogicTest, ClearScreenShowsWithItsAds1point3SecondsLater) {
    loadLevel();
    logic().ClearCanvasShow();
    // 1.25 s is just short of the 1.3 s delay, and the further 0.1 s below passes it at 1.35 s.
    gameSeconds(1.25);
    EXPECT_EQ(screens(), "main");
    EXPECT_TRUE(adRequests().empty());
    gameSeconds(0.1);
    EXPECT_EQ(screens(), "cleared");
    EXPECT_EQ(adRequests(), (Lines{"ShowLargeBanner", "ShowStaticInterstitialAd"}));
}

// A second call neither replaces nor cancels the first: each pays 2 * 50 = 100, plays the sound
// and leaves its own delayed screen pending, so the ad pair is requested twice.
TEST_F(GameLogicTest, EveryClearPaysAndSchedulesTheScreenAgain) {
    prefs().setInt(keys::kLevel, 2);
    prefs().setInt(keys::kClear, 2);
    loadLevel();
    logic().ClearCanvasShow();
    logic().ClearCanvasShow();
    EXPECT_EQ(prefs().getInt(keys::kCoins), 200);
    EXPECT_EQ(prefs().getInt(keys::kClear), 3) << "the second clear finds clear above level";
    EXPECT_EQ(played("Clear"), 2u);
    gameSeconds(1.4);
    EXPECT_EQ(adRequests(), (Lines{"ShowLargeBanner", "ShowStaticInterstitialAd", "ShowLargeBanner", "ShowStaticInterstitialAd"}));
}

TEST_F(GameLogicTest, PauseHoldsTheClearDelay) {
    loadLevel();
    logic().ClearCanvasShow();
    gameSeconds(0.5);
    logic().pause();
    // Real time passes here at time scale 0, so none of these ten seconds may count towards the
    // delay.
    harness.seconds(10);
    EXPECT_EQ(screens(), "paused");
    logic().Resume(0);
    // 0.5 s before the pause and 0.7 s after it make 1.2 s, still short of 1.3; the next 0.2 s
    // reaches 1.4.
    gameSeconds(0.7);
    EXPECT_EQ(screens(), "main");
    gameSeconds(0.2);
    EXPECT_EQ(screens(), "cleared");
}

// Each operation starts from the pause screen (time scale 0), so what it changes shows.
TEST_F(GameLogicTest, ScreenOperationsSetScreensTimeScaleAdsAndSound) {
    struct Case {
        const char* method;
        // Empty calls the method without an argument; a value is passed as its int.
        std::optional<int> arg;
        const char* screens;
        float timeScale;
        Lines ads;
        const char* clip;  // played once, or null for no sound
    };
    // Where a row still reads paused at 0.0, the operation left both alone: Resume with 2 or -1
    // only hides the large banner. ClearCanvasDelay is the delayed half of the clear, called here
    // directly, so its screen is up at once.
    const std::vector<Case> cases = {
        {"pause", {}, "paused", 0.0f, {"ShowLargeBanner", "ShowStaticInterstitialAd"}, "Click"},
        {"FailedCanvasShow", {}, "failed", 1.0f, {"ShowLargeBanner", "ShowInterstitialAd"}, "Fail"},
        {"RespawnCanvasShow", {}, "failed", 0.1f, {}, nullptr},
        {"BackToGame", {}, "none", 1.0f, {"HideLargeBanner"}, nullptr},
        {"Resume", 0, "main", 1.0f, {"HideLargeBanner"}, "Click"},
        {"Resume", 2, "paused", 0.0f, {"HideLargeBanner"}, nullptr},
        {"Resume", -1, "paused", 0.0f, {"HideLargeBanner"}, nullptr},
        {"ClearCanvasDelay", {}, "cleared", 0.0f, {"ShowLargeBanner", "ShowStaticInterstitialAd"}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.method << " " << (c.arg ? std::to_string(*c.arg) : ""));
        loadLevel();
        logic().pause();
        // Throws away the two ad requests made by pause(), so the check below sees only the
        // operation's own.
        adRequests();
        harness.host().services().audio->clearRecord();  // the pause's own click
        if (c.arg) {
            call("GameLogic", c.method, *c.arg);
        } else {
            call("GameLogic", c.method);
        }
        EXPECT_EQ(screens(), c.screens);
        EXPECT_FLOAT_EQ(timeScale(), c.timeScale);
        EXPECT_EQ(adRequests(), c.ads);
        for (const char* clip : {"Click", "Fail", "Clear"}) {
            // The clips a row does not name must count zero, so an extra sound fails too. The null
            // test comes first because a std::string cannot be built from a null pointer.
            EXPECT_EQ(played(clip), c.clip && std::string(c.clip) == clip ? 1u : 0u) << clip;
        }
    }
}

TEST_F(GameLogicTest, NextLevelStoresAndLoadsTheSceneNumberedOneHigher) {
    struct Case {
        const char* scene;
        int level;
        const char* next;
    };
    for (const Case& c : {Case{"3", 4, "4"}, Case{"5", 6, "6"}}) {
        SCOPED_TRACE(c.scene);
        // A stored level that fits neither scene shows that the new one is worked out from the
        // scene's name: scene 3 stores 4, not 2.
        prefs().setInt(keys::kLevel, 1);
        loadLevel(c.scene);
        logic().pause();
        adRequests();
        logic().Resume(1);
        EXPECT_EQ(adRequests(), Lines{"HideLargeBanner"});
        EXPECT_EQ(timeScale(), 1.0f);
        EXPECT_EQ(prefs().getInt(keys::kLevel), c.level);
        // The new level is stored at once, but the scene change is looked for only after a frame.
        harness.frames(1);
        EXPECT_EQ(harness.runtime().activeSceneName(), c.next);
    }
}

TEST_F(GameLogicTest, NextLevelOfASceneNotNamedByANumberStaysPut) {
    prefs().setInt(keys::kLevel, 3);
    loadLevel("Farm");
    logic().Resume(1);
    harness.frames(1);
    EXPECT_EQ(harness.runtime().activeSceneName(), "Farm");
    EXPECT_EQ(prefs().getInt(keys::kLevel), 3);
    EXPECT_TRUE(logged("there is no next level"));
}

TEST_F(GameLogicTest, RestartAndMainMenuLoadTheirScenes) {
    struct Case {
        const char* method;
        const char* scene;
    };
    for (const Case& c : {Case{"Restart", "5"}, Case{"GoToMainMenu", "MainMenu"}}) {
        SCOPED_TRACE(c.method);
        prefs().setInt(keys::kLevel, 5);
        loadLevel("5");
        logic().pause();
        adRequests();
        // A Ref turns false once its object is destroyed, which tells a reloaded scene 5 from the
        // old one still running under the same name.
        engine::Ref<game::GameLogic> before(&logic());
        call("GameLogic", c.method);
        harness.frames(1);
        EXPECT_EQ(harness.runtime().activeSceneName(), c.scene);
        EXPECT_FALSE(before) << "the old level is gone";
        EXPECT_EQ(timeScale(), 1.0f);
        EXPECT_EQ(prefs().getInt(keys::kLevel), 5) << "neither changes the level";
        // Only the first request is compared, since the newly started scene may add its own; a
        // level's start asks for the small banner, for one.
        EXPECT_EQ(adRequests().front(), "HideLargeBanner");
    }
}

TEST_F(GameLogicTest, ContinueGivesTheGaugeItsSecondControllerAndClearsTheSharedFlag) {
    loadLevel();
    logic().RespawnCanvasShow();
    // The flag lives in the runtime's run state, not in the level, so it is raised by hand here to
    // show that BackToGame lowers it.
    harness.runtime().runState().get<game::FuelFlags>().once3 = true;
    logic().BackToGame();
    EXPECT_FALSE(harness.runtime().runState().get<game::FuelFlags>().once3);
    EXPECT_EQ(component<engine::Animator>("Canvas/Fuel").controller(), logic().newAnim);
    EXPECT_EQ(screens(), "none");
}

// The failed screen doubles as the respawn offer; once the level has failed, its offer buttons go,
// so a failed level cannot be continued, and giving up twice asks for one interstitial.
TEST_F(GameLogicTest, AFailedLevelCanOnlyBeRestartedOrLeft) {
    loadLevel();
    const auto offerShown = [&] { return isOn("Canvas/Failed/ContinueButton") && isOn("Canvas/Failed/NoThanksButton"); };
    logic().RespawnCanvasShow();
    EXPECT_TRUE(offerShown());
    adRequests();
    engine::EventSystem& ui = *harness.host().services().ui;
    const auto button = [&](const char* path) -> engine::Button& { return *object(path).getComponent<engine::Button>(); };
    EXPECT_TRUE(ui.click(button("Canvas/Failed/NoThanksButton")));
    EXPECT_EQ(screens(), "failed");
    // click() returns false because giving up has switched both offer buttons off, though the
    // failed screen they sit on stays up.
    EXPECT_FALSE(ui.click(button("Canvas/Failed/ContinueButton")));
    EXPECT_FALSE(ui.click(button("Canvas/Failed/NoThanksButton")));
    EXPECT_EQ(screens(), "failed");
    EXPECT_EQ(timeScale(), 1.0f);
    logic().FailedCanvasShow();  // time up on top of giving up
    // NoThanks has already run the failure once, so the second call adds no ads and no second Fail
    // sound.
    EXPECT_EQ(adRequests(), (Lines{"ShowLargeBanner", "ShowInterstitialAd"}));
    EXPECT_EQ(played("Fail"), 1u);

    // A fresh copy of the level offers again.
    logic().Restart();
    harness.frames(1);
    logic().RespawnCanvasShow();
    EXPECT_TRUE(offerShown());
}

TEST_F(GameLogicTest, ObjectivePanelCloseSkipsWhatIsNotSet) {
    for (const bool withOptional : {true, false}) {
        SCOPED_TRACE(withOptional);
        loadLevel();
        if (!withOptional) {
            logic().CanvasAnimator = nullptr;
            logic().attachButton = nullptr;
        }
        logic().ObjectivePanelClose();
        EXPECT_FALSE(isOn("Canvas/HUD/Objective"));
        // Closing disables the panel's animator and switches the attach button off. With those
        // references null both stay as they were, and the panel itself still closes.
        EXPECT_EQ(component<engine::Animator>("Canvas/HUD/Objective").enabled(), !withOptional);
        EXPECT_EQ(isOn("Canvas/HUD/Attach"), !withOptional);
    }
}

TEST_F(GameLogicTest, GoodJobGoesOffAfterFiveSecondsOfGameTime) {
    loadLevel();
    auto& starter = component<game::TriggerLEvelFailOnFuel>("Canvas/Fuel");  // any component may run it
    starter.startSequence(logic().setoffGood());
    gameSeconds(1.0);
    EXPECT_FALSE(isOn("Canvas/HUD/GoodJob")) << "the sequence never switches it on";
    // Switched on by the test one second into the sequence, so that its going off can be seen.
    object("Canvas/HUD/GoodJob").setActive(true);
    harness.setTimeScale(0.0f);
    harness.seconds(10);
    EXPECT_TRUE(isOn("Canvas/HUD/GoodJob")) << "game time stood still";
    harness.setTimeScale(1.0f);
    // 1.0 + 3.9 = 4.9 s of game time, just under five; the stopped ten seconds do not count, and
    // 0.2 s more makes 5.1.
    gameSeconds(3.9);
    EXPECT_TRUE(isOn("Canvas/HUD/GoodJob"));
    gameSeconds(0.2);
    EXPECT_FALSE(isOn("Canvas/HUD/GoodJob"));
}

}  // namespace
