// The ad manager on the simulated networks: what each configuration of the networks makes it log,
// show and store. Times are real (unscaled) seconds; loads take the default 0.2 s and a shown
// full-screen ad closes itself after 1 s.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "ads_fixture.h"
#include "platform/audio/audio_system.h"
#include "platform/core/log.h"
#include "platform/object/scene_object.h"
#include "platform/object/transform.h"
#include "platform/registry/registry.h"
#include "platform/scene/scene.h"
#include "platform/store/settings_store.h"
#include "platform/ui/text.h"

namespace {

using ads_testing::AdsFixture;
using game::AdsManager;
using Lines = std::vector<std::string>;

// Builds the exact log line of a successful load. The static interstitial shares the kind
// "Interstitial" with the regular one, so the format and the unit are what tell their lines apart.
std::string loaded(const std::string& kind, const std::string& format, const std::string& unit) {
    return kind + " ad loaded with response : { \"network\": \"primary (simulated)\", \"format\": \"" + format + "\", \"adUnit\": \"" +
           unit + "\" }";
}
// The two failures differ in their text: this one comes from a network with its fill switched off,
// the next from a load that was made to fail.
const std::string kNoFill = "Code: 3, Domain: primary, Message: No fill.";
const std::string kLoadFail = "Code: 0, Domain: primary, Message: Internal error: the simulated network failed the load.";

// Deriving from AdsFixture lets a TEST_F body call start(), lines() and the rest directly, on a
// fresh simulation for each test. The table tests create their own AdsFixture instead, one for
// each row.
class AdsManagerTest : public testing::Test, public AdsFixture {};

// Each row changes the network's settings, then checks three stages in turn: the lines of the
// loads, the line of one show request, and what is on the screen a frame later.
TEST(AdsManagerTable, StartLoadsEveryFormatAndEachShowsAsItsConfigurationSays) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> settings;
        Lines afterLoads;  // after the start's lines: the load results
        // A pointer to the manager's method, so that a row can choose which kind of ad it asks
        // for.
        void (AdsManager::*request)();
        Lines afterRequest;
        std::string shown;
    };
    const std::string inter = loaded("Interstitial", "interstitial", "unit/interstitial");
    const std::string stat = loaded("Interstitial", "static", "unit/static");
    const std::string rewarded = loaded("Rewarded", "rewarded", "unit/rewarded");
    // The load results are expected in the order regular interstitial, static interstitial,
    // rewarded; a failed load keeps its place in that order.
    const std::vector<Case> cases = {
        {"everything fills",
         {},
         {inter, stat, rewarded},
         &AdsManager::ShowInterstitialAd,
         {"Showing interstitial ad."},
         "Test interstitial unit/interstitial"},
        {"the static one shows its own unit",
         {},
         {inter, stat, rewarded},
         &AdsManager::ShowStaticInterstitialAd,
         {"Showing interstitial ad."},
         "Test interstitial unit/static"},
        {"no interstitial fill",
         {{"fill", "interstitial off"}},
         {"interstitial ad failed to load an ad with error : " + kNoFill, stat, rewarded},
         &AdsManager::ShowInterstitialAd,
         {"Interstitial ad is not ready yet."},
         "none"},
        {"no static fill",
         {{"fill", "static off"}},
         {inter, "interstitial ad failed to load an ad with error : " + kNoFill, rewarded},
         &AdsManager::ShowStaticInterstitialAd,
         {"Interstitial ad is not ready yet."},
         "none"},
        {"interstitial loads fail",
         {{"loadfail", "interstitial on"}},
         {"interstitial ad failed to load an ad with error : " + kLoadFail, stat, rewarded},
         &AdsManager::ShowInterstitialAd,
         {"Interstitial ad is not ready yet."},
         "none"},
        {"no rewarded fill",
         {{"fill", "rewarded off"}},
         {inter, stat, "Rewarded ad failed to load an ad with error : " + kNoFill},
         &AdsManager::ShowRewardedAdPrimary,
         {"Rewarded ad is not ready yet."},
         "none"},
        {"every load fails",
         {{"loadfail", "all on"}},
         {"interstitial ad failed to load an ad with error : " + kLoadFail,
          "interstitial ad failed to load an ad with error : " + kLoadFail, "Rewarded ad failed to load an ad with error : " + kLoadFail},
         &AdsManager::ShowRewardedAdPrimary,
         {"Rewarded ad is not ready yet."},
         "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new fixture for each row keeps one row's settings, loaded ads and log out of the next.
        AdsFixture f;
        // The settings have to be in place before start(), because the loads go out during that
        // call.
        for (const auto& [setting, value] : c.settings) f.set(setting, value);
        f.start();
        // The interstitial loads announce nothing here; their first lines are their results.
        EXPECT_EQ(f.lines(), (Lines{"Loading banner ad.", "Loading banner ad.", "Loading rewarded ad."}));
        // 0.25 s is past the 0.2 s a load takes and well short of the 2 s before a failed load is
        // tried again, so each load has exactly one result in the log.
        f.seconds(0.25);
        EXPECT_EQ(f.lines(), c.afterLoads);
        (f.ads().*c.request)();
        EXPECT_EQ(f.lines(), c.afterRequest);
        // The request's log line is there at once, but the screen is looked at only after a frame
        // has run.
        f.frames(1);
        EXPECT_EQ(f.fullScreen(), c.shown);
    }
}

// With a latency of 1 s, the first request falls in the middle of the load, at 0.5 s, and the next
// ones after it, at 1.1 s.
TEST_F(AdsManagerTest, AnInterstitialAskedForBeforeItsLoadEndsIsNotReadyAndStartsNoLoad) {
    set("latency", "1");
    start();
    seconds(0.5);
    // Discards the start's own lines so that the next comparison sees the request's line alone.
    lines();
    ads().ShowInterstitialAd();
    EXPECT_EQ(lines(), Lines{"Interstitial ad is not ready yet."});
    seconds(0.6);
    // Had the early request started a load of its own, its result would be missing from this count
    // now but would come as an extra line later; the count also shows that the request cancelled
    // none of the three.
    EXPECT_EQ(lines().size(), 3u) << "the three loads of the start, and no other";
    ads().ShowInterstitialAd();
    ads().ShowInterstitialAd();  // twice in one frame: the first shows and loads anew, the second finds none
    EXPECT_EQ(lines(), (Lines{"Showing interstitial ad.", "Interstitial ad is not ready yet."}));
    frames(1);
    EXPECT_EQ(fullScreen(), "Test interstitial unit/interstitial");
}

// A network error at start does not take the videos and interstitials away for the session: each
// failed load is tried again after 2, 4, 8, 16 s (up to 64), and once the network answers again
// the next try loads, after which no more tries come.
TEST_F(AdsManagerTest, AFailedLoadIsTriedAgainAfterAGrowingDelayUntilItLoads) {
    set("loadfail", "all on");
    // The loads of the start fail after 0.2 s, which is the first entry of failedAt.
    start();
    std::vector<double> failedAt;
    // Steps one frame at a time and reads the log after each, so a failure is timed to within a
    // frame. The rewarded load stands for the three formats, which would otherwise mix their
    // lines.
    const auto watch = [&](double until) {
        while (harness.runtime().time().unscaledClock() < until) {
            frames(1);
            for (const std::string& line : lines()) {
                if (line.rfind("Rewarded ad failed to load", 0) == 0) failedAt.push_back(harness.runtime().time().unscaledClock());
            }
        }
    };
    // The failures fall at about 0.2, 2.4, 6.6, 14.8 and 31.0 s, so five of them come before 32 s;
    // the sixth would come at about 63.2 s.
    watch(32.0);
    ASSERT_EQ(failedAt.size(), 5u);
    for (std::size_t i = 1; i < failedAt.size(); ++i) {
        // For i = 1 this is 2 * 1 + 0.2 = 2.2 s, and for i = 4 it is 2 * 8 + 0.2 = 16.2 s.
        const double expected = 2.0 * static_cast<double>(1 << (i - 1)) + 0.2;  // the delay and the load's latency
        EXPECT_NEAR(failedAt[i] - failedAt[i - 1], expected, 0.05) << "try " << i;
    }

    set("loadfail", "all off");
    seconds(33.0);  // the next try, 32 s after the last failure
    int loads = 0;
    for (const std::string& line : lines()) loads += line.find("ad loaded with response") != std::string::npos;
    EXPECT_EQ(loads, 3) << "both interstitials and the video";
    auto& menu = openMenu();
    // The type decides what the video pays, so it is set before the video is asked for.
    ads().type = "Coin500";
    ads().ShowRewardedAdPrimary();
    // Just over the 1 s after which the shown video closes itself, so the reward has come.
    seconds(1.05);
    EXPECT_EQ(pref("coins"), 500);
    EXPECT_EQ(menu.notAvailable, 0);
    ads().ShowInterstitialAd();
    // Only the last line is compared, because the video's own lines are still in the log before
    // it.
    EXPECT_EQ(lines().back(), "Showing interstitial ad.");
    seconds(2.0);  // the ad closes; the next ones have loaded
    lines();
    // Longer than the longest delay of 64 s plus a load, so a retry still waiting would have left
    // a line by now.
    seconds(70.0);
    EXPECT_EQ(lines(), Lines{}) << "nothing is tried again once loads succeed";
}

// The first block follows banners that have an ad through showing and hiding; the second repeats
// the showing on a network that has no banner to give.
TEST(AdsManagerBanners, LoadHiddenAndShowAtTheirCornersOnlyWhenAskedAndFilled) {
    {
        AdsFixture f;
        f.start();
        f.seconds(0.25);
        EXPECT_TRUE(f.bannersOnScreen().empty()) << "loaded hidden";
        f.ads().ShowSmallBanner();
        f.ads().ShowSmallBanner();  // showing a visible banner changes nothing
        EXPECT_EQ(f.bannersOnScreen(), Lines{"Test ad 320x50"});
        f.ads().ShowLargeBanner();
        // The large banner comes first in the layout although it was shown second; the checks of
        // rects[0] and rects[1] below rely on the same order.
        EXPECT_EQ(f.bannersOnScreen(), (Lines{"Test ad 300x250", "Test ad 320x50"}));

        // At their corners, scaled by the density (720 px high: 2 pixels per dp).
        std::vector<engine::ads::AdRect> rects;
        for (const auto& r : f.sdk().screen().layout({1280.0f, 720.0f}, 0.0))
            if (r.role == engine::ads::AdRect::Role::Banner) rects.push_back(r);
        ASSERT_EQ(rects.size(), 2u);
        // The 300x250 banner becomes 600x500 pixels, so its left edge is at 1280 - 600 = 680. The
        // vertical origin is the bottom of the screen, which makes 0 the lower edge.
        EXPECT_EQ(rects[0].min, glm::vec2(1280.0f - 600.0f, 0.0f)) << "large: bottom right";
        EXPECT_EQ(rects[0].size, glm::vec2(600.0f, 500.0f));
        // The 320x50 banner becomes 640x100 pixels, and its lower edge is at 720 - 100 = 620 so
        // that its top touches the top of the screen.
        EXPECT_EQ(rects[1].min, glm::vec2(1280.0f - 640.0f, 720.0f - 100.0f)) << "small: top right";

        f.ads().HideLargeBanner();
        // Hiding a hidden banner changes nothing, and the small one stays.
        f.ads().HideLargeBanner();
        EXPECT_EQ(f.bannersOnScreen(), Lines{"Test ad 320x50"});
    }
    AdsFixture unfilled;
    unfilled.set("fill", "banner off");
    unfilled.start();
    unfilled.seconds(0.25);
    unfilled.ads().ShowSmallBanner();
    EXPECT_TRUE(unfilled.bannersOnScreen().empty()) << "a banner without an ad shows nothing";
}

// The same video is played with its reward before its close, after it and not at all. The order of
// the lines differs between the first two rows while the payment stays at 500.
TEST(AdsManagerTable, ARewardedVideoPaysOnceWhetherItsRewardComesBeforeOrAfterItsClose) {
    const std::string granted = "Rewarded ad granted a reward: 10 coins";
    const Lines opened = {"Showing rewarded ad.", "Rewarded ad full screen content opened.", "Rewarded ad recorded an impression.",
                          "Rewarded ad paid 12500 USD."};
    struct Case {
        const char* timing;
        Lines atClose;
        int coins;
    };
    // Closing starts the next load straight away, so in the "after" row the grant comes when
    // "Loading rewarded ad." is already in the log: the payment must not depend on the ad that was
    // just replaced.
    const std::vector<Case> cases = {
        {"before", {granted, "Rewarded ad full screen content closed.", "Loading rewarded ad."}, 500},
        {"after", {"Rewarded ad full screen content closed.", "Loading rewarded ad.", granted}, 500},
        {"never", {"Rewarded ad full screen content closed.", "Loading rewarded ad."}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timing);
        AdsFixture f;
        f.set("reward", c.timing);
        f.start();
        auto& menu = f.openMenu();
        f.seconds(0.25);
        // The loads have ended by now; their lines are dropped so that the next read begins with
        // the show request.
        f.lines();
        f.ads().type = "Coin500";
        f.ads().ShowRewardedAdPrimary();
        f.frames(1);
        EXPECT_EQ(f.fullScreen(), "Test rewarded video unit/rewarded");
        // The grant is missing here in the "before" row too: "before" means before the close, not
        // together with the opening.
        EXPECT_EQ(f.lines(), opened);
        // With the frame already run, this takes the video past its 1 s.
        f.seconds(1.0);
        EXPECT_EQ(f.lines(), c.atClose);
        EXPECT_EQ(f.fullScreen(), "none");
        EXPECT_EQ(f.pref("coins"), c.coins);
        EXPECT_EQ(menu.coins->text, std::to_string(c.coins)) << "the menu shows the stored balance";
        // The player gets the "not available" notice only for a missing video, so even the unpaid
        // row leaves the count at 0.
        EXPECT_EQ(menu.notAvailable, 0);
        EXPECT_EQ(f.ads().type, "Coin500") << "the type stays after a payment";
    }
}

// Plays one video, asks again while its successor is loading, then plays the successor.
TEST_F(AdsManagerTest, TwoVideosPayTwiceAndOneAskedForStraightAfterACloseIsNotReady) {
    start();
    auto& menu = openMenu();
    seconds(0.25);
    ads().type = "Coin500";
    ads().ShowRewardedAdPrimary();
    // The video closes at about 1 s and its close starts a load of 0.2 s, so at 1.05 s no video is
    // ready.
    seconds(1.05);
    ads().ShowRewardedAdPrimary();  // the next video is still loading
    frames(1);
    EXPECT_EQ(menu.notAvailable, 1);
    // Gives the load started by the close time to end. The type set above still holds for the
    // second video.
    seconds(0.25);
    ads().ShowRewardedAdPrimary();
    seconds(1.05);
    // 500 for each video watched; the request that found none ready added nothing.
    EXPECT_EQ(pref("coins"), 1000);
    EXPECT_EQ(menu.coins->text, "1000");
}

// The paid coins reach the text the menu itself holds, through the menu's own ShowCoins, even where
// another text has the same path (the manager used to look the menu's text up again by its path).
TEST_F(AdsManagerTest, PaidCoinsReachTheMenusOwnTextThroughItsMethod) {
    start();
    harness.loadText(R"({"objects": [
        {"name": "Menu", "components": [{"type": "MainMenuController", "fields": {"coins": "Canvas/Coins"}}]},
        {"name": "Canvas", "children": [{"name": "Coins", "components": [{"type": "Text", "fields": {"text": "0"}}]}]},
        {"name": "Canvas", "children": [{"name": "Coins", "components": [{"type": "Text", "fields": {"text": "0"}}]}]}]})",
                     "MainMenu");
    frames(1);
    auto& menu = *harness.scene().findComponent<ads_testing::MenuStandIn>();
    // The roots are in the order of the scene text: 0 is the menu, 1 and 2 are the two canvases
    // that share the path "Canvas/Coins".
    engine::Text* decoy = harness.scene().roots()[1]->transform().child(0)->object().getComponent<engine::Text>();
    engine::Text* own = harness.scene().roots()[2]->transform().child(0)->object().getComponent<engine::Text>();
    // The menu is pointed at the second text explicitly, so the test does not depend on which of
    // the two the path in the scene text finds.
    menu.coins = own;
    seconds(0.25);
    ads().type = "Coin500";
    ads().ShowRewardedAdPrimary();
    seconds(1.05);
    EXPECT_EQ(pref("coins"), 500);
    EXPECT_EQ(own->text, "500");
    EXPECT_EQ(decoy->text, "0");
}

TEST(AdsManagerTable, RewardsAndMissingVideosAreRoutedByTypeToTheScreenOfTheCurrentScene) {
    struct Case {
        const char* name;
        std::string type;
        bool selector;  // the vehicle selection is open (else the main menu)
        bool fill;
        int menuNotice, selectorNotice;
        // The vehicles the selector was showing at each VideoUnlock call, so an empty list means
        // it was never called.
        std::vector<int> unlocked;
        int coins;
    };
    const std::vector<Case> cases = {
        {"coins, none ready", "Coin500", false, false, 1, 0, {}, 0},
        {"vehicle, none ready", "Tractor_Lock2", true, false, 0, 1, {}, 0},
        {"vehicle 3 shown, type 3", "Tractor_Lock3", true, true, 0, 0, {3}, 0},
        {"the vehicle shown when the reward comes counts, not the type's digit", "Tractor_Lock1", true, true, 0, 0, {3}, 0},
        {"an empty type pays nothing", "", true, true, 0, 0, {}, 0},
        {"an empty type with none ready tells nobody", "", false, false, 0, 0, {}, 0},
        {"an unknown type pays nothing", "Tractor_Lock5", true, true, 0, 0, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdsFixture f;
        // Switched off before start(), so the start's own load already finds nothing and the
        // request takes the "not ready" way.
        if (!c.fill) f.set("fill", "rewarded off");
        f.start();
        ads_testing::MenuStandIn* menu = c.selector ? nullptr : &f.openMenu();
        // The selector shows vehicle 3 in each row that opens it. That is why the "Tractor_Lock1"
        // row expects 3 to be unlocked.
        ads_testing::SelectorStandIn* selector = c.selector ? &f.openSelector(3) : nullptr;
        f.seconds(0.25);
        f.ads().type = c.type;
        f.ads().ShowRewardedAdPrimary();
        // Long enough for a shown video to pay and close; in the rows without fill nothing is
        // shown and the notice has already been counted.
        f.seconds(1.1);
        EXPECT_EQ(menu ? menu->notAvailable : 0, c.menuNotice);
        EXPECT_EQ(selector ? selector->notAvailable : 0, c.selectorNotice);
        EXPECT_EQ(selector ? selector->unlocked : std::vector<int>{}, c.unlocked);
        EXPECT_EQ(f.pref("coins"), c.coins);
        for (int k = 1; k <= 4; ++k) EXPECT_EQ(f.pref("gadi" + std::to_string(k)), 0) << "the screen stores unlocks";
    }
}

// The balance starts 100 below the largest int, and a reward of 500 would go 400 past it; the sum
// has to stop at the limit.
TEST(AdsManagerRouting, CoinsNearTheTopOfTheStoredRangeStayThereInsteadOfWrapping) {
    AdsFixture f;
    f.start();
    f.harness.host().services().prefs->setInt("coins", std::numeric_limits<int>::max() - 100);
    f.openMenu();
    f.seconds(0.25);
    f.ads().type = "Coin500";
    f.ads().ShowRewardedAdPrimary();
    f.seconds(1.1);
    EXPECT_EQ(f.pref("coins"), std::numeric_limits<int>::max());
}

// In both blocks the scene is changed right after the request, so the reward arrives in a scene
// without the screen that asked for it.
TEST(AdsManagerRouting, ARewardThatArrivesAfterThePlayerLeftIsStillPaidAndCallsNoOtherScreen) {
    // Coins: asked in the main menu, paid while the vehicle selection is open.
    {
        AdsFixture f;
        f.start();
        f.openMenu();
        f.seconds(0.25);
        f.ads().type = "Coin500";
        f.ads().ShowRewardedAdPrimary();
        // Replaces the menu before a frame has run, so the video plays and pays while the selector
        // is the current screen.
        auto& selector = f.openSelector(2);
        f.seconds(1.1);
        EXPECT_EQ(f.pref("coins"), 500);
        // A coin reward must not be mistaken for a vehicle just because the selector is open.
        EXPECT_TRUE(selector.unlocked.empty());
        EXPECT_EQ(selector.notAvailable, 0);
    }
    // A vehicle: asked in the vehicle selection, paid in the main menu; the type names the vehicle.
    {
        AdsFixture f;
        f.start();
        f.openSelector(3);
        f.seconds(0.25);
        f.ads().type = "Tractor_Lock3";
        f.ads().ShowRewardedAdPrimary();
        auto& menu = f.openMenu();
        f.lines();
        f.seconds(1.1);
        // With no selector to ask for the shown vehicle, the digit of the type chooses the key:
        // "Tractor_Lock3" gives "gadi3", which is set to 2. While a selector is open, its shown
        // vehicle counts instead.
        EXPECT_EQ(f.pref("gadi3"), 2);
        EXPECT_EQ(f.pref("coins"), 0);
        EXPECT_EQ(menu.coins->text, "0") << "the menu is not touched";
        const Lines lines = f.lines();
        // Searched for instead of compared with the whole log, since the video's own lines
        // surround it.
        EXPECT_NE(std::find(lines.begin(), lines.end(), "No vehicle selection in the current scene: vehicle 3 stored as unlocked."),
                  lines.end());
    }
}

// A rewarded video that cannot be shown is reported and loaded anew; an interstitial in the same
// case leaves only the line of its request.
TEST(AdsManagerShowFailure, IsLoggedAndReloadsWithoutPaying) {
    {
        AdsFixture f;
        f.set("showfail", "rewarded on");
        f.start();
        f.openMenu();
        f.seconds(0.25);
        f.lines();
        f.ads().type = "Coin500";
        f.ads().ShowRewardedAdPrimary();
        f.frames(1);
        // The failure takes the place of the opened, impression and paid lines, and the new load
        // follows it as it would follow a close.
        EXPECT_EQ(f.lines(), (Lines{"Showing rewarded ad.",
                                    "Rewarded ad failed to open full screen content with error : Code: 4, Domain: primary, "
                                    "Message: The simulated network failed to show the ad.",
                                    "Loading rewarded ad."}));
        EXPECT_EQ(f.fullScreen(), "none");
        // Longer than the video would have run, so a reward arriving late would show in the
        // balance.
        f.seconds(1.2);
        EXPECT_EQ(f.pref("coins"), 0);
    }
    AdsFixture inter;
    inter.set("showfail", "interstitial on");
    inter.start();
    inter.seconds(0.25);
    inter.lines();
    inter.ads().ShowInterstitialAd();
    inter.frames(1);
    EXPECT_EQ(inter.lines(), Lines{"Showing interstitial ad."}) << "the manager hears nothing more of it";
    EXPECT_EQ(inter.fullScreen(), "none");
}

// Callbacks can arrive for an ad the manager no longer holds. A stale load result or close is
// dropped with a line in the log, while a reward is still paid.
TEST_F(AdsManagerTest, CallbacksOfReleasedOrReplacedAdsAreIgnoredWithALogLine) {
    set("latency", "0");
    start();
    openMenu();
    frames(1);
    lines();
    // Two loads in a row: the first one's result is stale.
    ads().LoadRewardedAd();
    // Replaces the load asked for on the line before, which has not answered yet.
    ads().LoadRewardedAd();
    // Even with a latency of 0 the results wait for the next frame, so the manager gets no
    // callback while it is still inside LoadRewardedAd().
    EXPECT_EQ(lines(), (Lines{"Loading rewarded ad.", "Loading rewarded ad."})) << "nothing inside the call";
    frames(1);
    EXPECT_EQ(lines(), (Lines{"Ignored the result of a rewarded load that a newer load replaced.",
                              loaded("Rewarded", "rewarded", "unit/rewarded")}));

    // The video shown is released (a new load) while it plays: its close no longer reloads, but
    // the reward the player watched for is still paid.
    ads().type = "Coin500";
    ads().ShowRewardedAdPrimary();
    // Lets the video open, so that the next load releases an ad that is on the screen.
    frames(2);
    ads().LoadRewardedAd();
    frames(1);
    // Drops the lines of the opening and of the new load; what follows comes from the released
    // video alone.
    lines();
    seconds(1.0);
    const Lines after = lines();
    // No "Loading rewarded ad." appears between the two lines: acting on this close would throw
    // away the video that has just been loaded.
    EXPECT_EQ(after, (Lines{"Ignored the closed event of a rewarded ad that was released or replaced.",
                            "Rewarded ad granted a reward: 10 coins"}));
    EXPECT_EQ(pref("coins"), 500);
}

// Each row sets a consent state and the player's answer, then checks the forms shown and loaded,
// the final status, and whether ads were requested and in which way.
TEST(AdsManagerTable, ConsentFormsShowWhileConsentIsRequired) {
    struct Case {
        const char* consent;
        const char* answer;
        int dismissalsFirst;  // forms dismissed before the answer above is given
        Lines log;
        int shown, loaded;
        engine::ads::ConsentStatus status;
    };
    using S = engine::ads::ConsentStatus;
    const std::vector<Case> cases = {
        {"notrequired", "accept", 0, {}, 0, 0, S::NotRequired},
        {"obtained", "accept", 0, {}, 0, 1, S::Obtained},  // a form is available: loaded and kept, not shown
        {"required", "accept", 0, {}, 1, 1, S::Obtained},
        {"required", "refuse", 0, {}, 1, 1, S::Obtained},   // a choice too: kept, and the ads are non-personalised
        {"required", "accept", 3, {}, 4, 4, S::Obtained},   // the form comes back after each dismissal
        {"required", "dismiss", 0, {}, 0, 0, S::Required},  // checked while the form is still coming back
        {"error",
         "accept",
         0,
         {"Code: 1, Domain: consent, Message: The consent information could not be updated (simulated error)."},
         0,
         0,
         S::Unknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.consent) + " " + c.answer + " " + std::to_string(c.dismissalsFirst));
        AdsFixture f;
        f.set("consent", c.consent);
        // Rows with dismissals begin by dismissing whatever the row's answer is; the real answer
        // is set after the counted dismissals.
        f.set("consentanswer", c.dismissalsFirst > 0 ? "dismiss" : c.answer);
        f.start();
        f.seconds(0.25);
        auto& consent = f.sdk().consent();
        ASSERT_TRUE(consent.lastParameters());
        EXPECT_FALSE(consent.lastParameters()->tagForUnderAgeOfConsent);
        if (std::string(c.answer) == "dismiss") {
            // Counts from here because a form may already have been shown during start(). The
            // row's own counts of forms are not read in this branch.
            const int before = consent.formsShown();
            f.seconds(4.5);
            EXPECT_GE(consent.formsShown(), before + 2) << "still required: shown again after each close without a choice";
            EXPECT_EQ(consent.status(), c.status);
            EXPECT_FALSE(f.ads().rewardedAd) << "no ad is requested while consent is required and not given";
            continue;
        }
        // Each turn lasts long enough for one form to be shown and dismissed. Three turns make
        // 3.75 s, and the fourth form gets the real answer, which gives the row's 4 shown and 4
        // loaded.
        for (int i = 0; i < c.dismissalsFirst; ++i) f.seconds(1.25);
        f.set("consentanswer", c.answer);
        // Leaves time for the last form to be answered and for the ad loads that were waiting for
        // it.
        f.seconds(3.0);
        EXPECT_EQ(f.fullScreen(), "none");
        EXPECT_EQ(consent.formsShown(), c.shown);
        EXPECT_EQ(consent.formsLoaded(), c.loaded);
        EXPECT_EQ(consent.status(), c.status);
        // The manager keeps a form once it has been loaded, also in the "obtained" row, where it
        // is never shown.
        EXPECT_EQ(f.ads().consentForm() != nullptr, c.loaded > 0);
        Lines errors;
        // Keeps the consent errors only: the line of a failed ad load has its code further on, not
        // at its beginning.
        for (const std::string& l : f.lines())
            if (l.rfind("Code:", 0) == 0) errors.push_back(l);
        EXPECT_EQ(errors, c.log);
        EXPECT_TRUE(f.ads().rewardedAd) << "ads load as usual";
        // A failed update leaves the consent unknown; ads are then requested, but
        // non-personalised, just as after a refusal.
        const bool refused = std::string(c.answer) == "refuse" || std::string(c.consent) == "error";
        EXPECT_EQ(f.sdk().primary().lastRequest().nonPersonalised, refused);
    }
}

// Runs the same start with test mode off and on and compares the unit that each ad was loaded for.
TEST(AdsManagerTable, TestModeUsesThePublicTestUnitsAndStartsTheSecondaryNetworkInTestMode) {
    for (const bool testMode : {false, true}) {
        SCOPED_TRACE(testMode);
        AdsFixture f;
        // Set before start(), since the units are chosen when the loads go out.
        f.sdk().setTestMode(testMode);
        f.start();
        f.seconds(0.25);
        // Stops the test here when a load is missing, because the lines below use the three ads
        // through their pointers.
        ASSERT_TRUE(f.ads().interstitial && f.ads().staticinterstitial && f.ads().rewardedAd);
        EXPECT_EQ(f.ads().interstitial->unit(), testMode ? "primary-test/interstitial" : "unit/interstitial");
        // In test mode the static interstitial shares one unit with the regular one, and the two
        // banners share another, though their configured ids differ.
        EXPECT_EQ(f.ads().staticinterstitial->unit(), testMode ? "primary-test/interstitial" : "unit/static");
        EXPECT_EQ(f.ads().rewardedAd->unit(), testMode ? "primary-test/rewarded" : "unit/rewarded");
        EXPECT_EQ(f.ads().smallBannerView->unit(), testMode ? "primary-test/banner" : "unit/small");
        EXPECT_EQ(f.ads().largeBannerView->unit(), testMode ? "primary-test/banner" : "unit/large");
        EXPECT_TRUE(f.sdk().secondary().isInitialized());
        EXPECT_EQ(f.sdk().secondary().testMode(), testMode);
        // The configured game id is used in both modes; for the secondary network only the test
        // flag changes.
        EXPECT_EQ(f.sdk().secondary().gameId(), "game-1");
    }
}

// The first block shows a secondary video that has loaded, the second asks for one before any has.
TEST(AdsManagerSecondary, TheInterstitialShowsAndLoadsAgain) {
    {
        AdsFixture f;
        f.start();
        f.seconds(0.5);  // the interstitial loads, then the secondary placement
        // The static interstitial has loaded as well but asks for no secondary load, so the count
        // is 1 and not 2.
        EXPECT_EQ(f.sdk().secondary().loadsAsked(), 1) << "once per successful regular interstitial load";
        EXPECT_TRUE(f.ads().secondaryVideoReady());
        f.ads().ShowSecondaryInterstitial();
        f.frames(1);
        EXPECT_EQ(f.fullScreen(), "Test video (secondary network) Video");
        // Showing asks for the next load at once, which raises the count from 1 to 2.
        EXPECT_EQ(f.sdk().secondary().loadsAsked(), 2);
        f.ads().ShowSecondaryRewarded();  // never loaded, never ready
        // The one show counted is the interstitial above; the rewarded request is stopped before
        // it reaches the network.
        EXPECT_EQ(f.sdk().secondary().showsAsked(), 1);
    }
    // Before the network has loaded anything, the flag is already set: the show fails quietly.
    AdsFixture early;
    early.set("fill", "secondary off");
    early.start();
    early.ads().ShowSecondaryInterstitial();
    early.frames(1);
    EXPECT_EQ(early.fullScreen(), "none");
    // No time has passed for the regular interstitial to load, so this one load comes from the
    // show request itself: it asks for the next video even when nothing could be shown.
    EXPECT_EQ(early.sdk().secondary().loadsAsked(), 1);
}

// As a phone's ad screen over the game's: while it is up no game time passes (fuel, timers, the
// tutorial wait), the sound is paused, and the game goes on where it stood when the ad closes.
TEST_F(AdsManagerTest, AFullScreenAdStopsTheGameAndItsSoundWhileItIsUp) {
    start();
    seconds(0.25);
    auto& audio = *harness.host().services().audio;
    ads().ShowInterstitialAd();
    frames(1);
    // Taken after the ad's first frame, so the time the game still ran before the ad came up does
    // not count.
    const double gameClock = harness.time().gameClock();
    EXPECT_TRUE(audio.paused());
    // Stays inside the ad's 1 s; the next step of 0.3 s goes past it.
    seconds(0.9);
    EXPECT_NE(fullScreen(), "none");
    EXPECT_EQ(harness.time().gameClock(), gameClock) << "no game time under the ad";
    seconds(0.3);
    EXPECT_EQ(fullScreen(), "none");
    EXPECT_FALSE(audio.paused());
    seconds(0.5);
    // The clock moves on from the value it stopped at, which shows the game was only paused.
    EXPECT_GT(harness.time().gameClock(), gameClock);
}

// The networks' frequency cap: an interstitial, of either kind or network, shows only once the
// interval has passed since the last full-screen ad closed; a rewarded video, which the player asked
// for, is never held back.
TEST_F(AdsManagerTest, InterstitialsKeepTheirIntervalAndRewardedVideosDoNot) {
    set("interval", "30");
    // The interval limits showing and not loading, so the ads of the start load as usual.
    start();
    seconds(0.5);
    ads().ShowInterstitialAd();
    seconds(1.2);  // shown and closed by itself
    lines();
    ads().ShowStaticInterstitialAd();
    // The static ad is loaded at this point; the interval alone holds it back, and the log gives
    // the same line as for a missing ad.
    EXPECT_EQ(lines(), Lines{"Interstitial ad is not ready yet."}) << "too soon after the last one";
    ads().type = "Coin500";
    ads().ShowRewardedAdPrimary();
    EXPECT_EQ(lines(), Lines{"Showing rewarded ad."});
    seconds(1.2);
    // The video closed during the 1.2 s before this, and that close starts the interval anew, so a
    // full 30 s has to follow it.
    seconds(30.0);
    lines();
    ads().ShowStaticInterstitialAd();
    EXPECT_EQ(lines(), Lines{"Showing interstitial ad."}) << "the interval has passed";
}

// The manager outlives scene changes, so a scene that brings its own copy must not end up with two
// of them.
TEST_F(AdsManagerTest, FirstInstanceSurvivesLoadsAndLaterCopiesRemoveThemselves) {
    auto& first = start();
    harness.loadText(R"({"objects": []})", "MainMenu");
    EXPECT_EQ(AdsManager::instance(harness.runtime()).get(), &first) << "kept across the load";
    // The manager's object belongs to the persistent scene, which is why loading "MainMenu" did
    // not remove it.
    EXPECT_EQ(&first.gameObject().scene(), &harness.runtime().persistentScene());

    auto& object = harness.scene().createObject("AdsCopy");
    // The handle turns null once the copy is destroyed, so the test can look at it afterwards
    // without touching a dead object.
    engine::Ref<AdsManager> copy(static_cast<AdsManager*>(&object.addComponent(harness.host().registry().create("AdsManager"))));
    // The copy is there until its start runs, which takes this frame.
    harness.frames(1);
    EXPECT_FALSE(copy) << "a later copy destroys its object at its start";
    EXPECT_EQ(AdsManager::instance(harness.runtime()).get(), &first);
}

// A scene can be played without the start-up scene, and so without a manager. ask() then calls
// nothing and returns false; with a manager it returns true.
TEST_F(AdsManagerTest, AskingWithoutAnInstanceDoesNothing) {
    ASSERT_FALSE(AdsManager::instance(harness.runtime()));
    EXPECT_FALSE(AdsManager::ask(harness.runtime(), &AdsManager::ShowLargeBanner));
    start();
    EXPECT_TRUE(AdsManager::ask(harness.runtime(), &AdsManager::ShowLargeBanner));
}

}  // namespace
