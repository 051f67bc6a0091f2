// What the ad layer does with presses in the window: an ad's buttons close it, the rest of a
// full-screen ad takes the press from the game beneath, a banner takes the presses on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/sdk/ads_sdk.h"

namespace {

using engine::ads::AdRect;
using engine::ads::AdScreen;
using engine::ads::Closing;
using engine::ads::ShownAd;
using engine::ads::ShownKind;

// Heights are measured upwards from the bottom here: a point near the top right corner is (1270,
// 710).
const glm::vec2 kViewport{1280.0f, 720.0f};

// Takes the first part with the role. When there is none it fails the test and returns a point off
// the screen, so the press that follows can't hit some other part by accident.
glm::vec2 centreOf(const AdScreen& screen, AdRect::Role role) {
    for (const AdRect& r : screen.layout(kViewport, 0.0))
        if (r.role == role) return r.min + r.size * 0.5f;
    ADD_FAILURE() << "no such part on the screen";
    return {-1.0f, -1.0f};
}

TEST(AdScreen, PressesCloseOnlyOnTheirButtonAndNeverReachTheGameBeneath) {
    // The field how is compared only in rows where closes is true; in the others its value is a
    // filler.
    struct Case {
        const char* name;
        ShownKind kind;
        AdRect::Role press;  // Panel: somewhere else on the ad
        bool closes;
        Closing how;
        int clicks;
    };
    // A press on the body leaves either kind of ad up, but only the interstitial counts it as a
    // click: the consent form advertises nothing to open.
    const Case cases[] = {
        {"interstitial close", ShownKind::Interstitial, AdRect::Role::Close, true, Closing::Closed, 0},
        {"interstitial body", ShownKind::Interstitial, AdRect::Role::Panel, false, Closing::Closed, 1},
        {"consent accept", ShownKind::ConsentForm, AdRect::Role::Accept, true, Closing::Accepted, 0},
        {"consent refuse", ShownKind::ConsentForm, AdRect::Role::Refuse, true, Closing::Refused, 0},
        {"consent not now", ShownKind::ConsentForm, AdRect::Role::Dismiss, true, Closing::Closed, 0},
        {"consent body", ShownKind::ConsentForm, AdRect::Role::Panel, false, Closing::Closed, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdScreen screen;
        screen.setInteractive(true);
        int closed = 0, clicks = 0;
        // Starts at Closed, so in rows that expect Closed it is the count of closings, not this
        // value, that shows the callback ran.
        Closing how = Closing::Closed;
        ShownAd ad;
        ad.kind = c.kind;
        ad.onClosed = [&](Closing h) { ++closed, how = h; };
        ad.onClicked = [&] { ++clicks; };
        screen.open(std::move(ad), 0.0);
        // Far past the second after which a headless ad closes itself, so an ad still up here is
        // up because the screen is interactive.
        screen.update(100.0);
        EXPECT_TRUE(screen.fullScreenUp()) << "in the window the player closes it";
        // Panel stands for a spot near the bottom left corner, away from the buttons, rather than
        // for a rectangle to look up.
        const glm::vec2 at = c.press == AdRect::Role::Panel ? glm::vec2(20.0f, 20.0f) : centreOf(screen, c.press);
        // True means the ad layer took the press, and that holds for the rows that don't close the
        // ad as well.
        EXPECT_TRUE(screen.pointerDown(at, kViewport, 100.0));
        EXPECT_EQ(closed, c.closes ? 1 : 0);
        if (c.closes) {
            EXPECT_EQ(how, c.how);
        }
        EXPECT_EQ(clicks, c.clicks);
    }
}

TEST(AdScreen, ABannerTakesThePressesOnItAndLeavesTheRest) {
    engine::Log log(false);
    engine::ads::AdsSdk sdk(log);
    double now = 0.0;
    // The SDK reads the time through this reference, so moving now forward stands in for waiting.
    sdk.setClock([&now] { return now; });
    auto banner = sdk.primary().createBanner("unit", engine::ads::AdSize::banner(), engine::ads::AdPosition::TopRight);
    banner->loadAd({});
    EXPECT_FALSE(sdk.screen().pointerDown({1270.0f, 710.0f}, kViewport, now)) << "no ad yet: nothing there";
    now = 1.0;
    // The load was asked for at 0 and is only delivered by a frame's end after its latency has
    // passed. Setting the clock alone would bring no banner up.
    sdk.onFrameEnd();
    ASSERT_TRUE(banner->onScreen());
    // 10 in from the top and the right edge of 1280 × 720, so inside a banner in that corner. The
    // second point lies in the opposite corner, where the press is left to the game.
    EXPECT_TRUE(sdk.screen().pointerDown({1270.0f, 710.0f}, kViewport, now));
    EXPECT_FALSE(sdk.screen().pointerDown({20.0f, 20.0f}, kViewport, now));
    banner->hide();
    // Hiding counts at once, with no frame end in between.
    EXPECT_FALSE(sdk.screen().pointerDown({1270.0f, 710.0f}, kViewport, now));
}

// Only a rewarded video promises a reward: the secondary network's video (the exit interstitial)
// shows no countdown, though its end still tells completed from skipped.
TEST(AdScreen, OnlyARewardedVideoCountsDownToAReward) {
    for (const ShownKind kind : {ShownKind::Rewarded, ShownKind::Secondary, ShownKind::Interstitial}) {
        SCOPED_TRACE(engine::ads::shownKindName(kind));
        AdScreen screen;
        screen.setInteractive(true);
        ShownAd ad;
        ad.kind = kind;
        // All three kinds get the same countdown, so whatever differs below comes from the kind
        // alone.
        ad.countdown = 3.0;
        screen.open(std::move(ad), 0.0);
        bool countdown = false;
        // One second in, two of the three are left, so a countdown would still be showing.
        for (const AdRect& r : screen.layout(kViewport, 1.0))
            if (r.text.find("Reward") != std::string::npos) countdown = true;
        EXPECT_EQ(countdown, kind == ShownKind::Rewarded);
        screen.update(3.5);
        // The secondary video shows no countdown, yet it still keeps track of its end; the
        // interstitial ignores the value altogether.
        EXPECT_EQ(screen.countdownDone(), kind != ShownKind::Interstitial) << "the video played through";
    }
}

// A banner never lies over the UI: one its screen has no room for waits, off the screen and
// untouchable, and comes back once the piece it would cover has gone; banners stand inside the
// display's safe area.
TEST(AdScreen, ABannerWaitsWhileItWouldCoverThePieceBeneathAndKeepsInsideTheSafeArea) {
    engine::Log log(false);
    engine::ads::AdsSdk sdk(log);
    double now = 0.0;
    sdk.setClock([&now] { return now; });
    std::string beneath = "Canvas/Main/Play";
    // The check answers with the path of the piece a banner would cover, and an empty answer means
    // there is room. It reads beneath by reference, so the test can clear the way later.
    sdk.screen().setRoomCheck([&](const glm::vec2&, const glm::vec2&, const glm::vec2&) { return beneath; });
    auto banner = sdk.primary().createBanner("unit", engine::ads::AdSize::banner(), engine::ads::AdPosition::TopRight);
    banner->loadAd({});
    now = 1.0;
    sdk.onFrameEnd();
    EXPECT_TRUE(sdk.screen().layout(kViewport, now).empty());
    EXPECT_FALSE(sdk.screen().pointerDown({1270.0f, 710.0f}, kViewport, now)) << "a waiting banner takes no press";
    // A waiting banner is missing from the layout but still listed here, along with what holds it
    // back.
    ASSERT_EQ(sdk.screen().banners(kViewport).size(), 1u);
    EXPECT_EQ(sdk.screen().banners(kViewport)[0].state, "waiting");
    EXPECT_EQ(sdk.screen().banners(kViewport)[0].covering, "Canvas/Main/Play");
    // The check is asked again at each layout, so the banner is back without another load or frame
    // end.
    beneath.clear();
    EXPECT_FALSE(sdk.screen().layout(kViewport, now).empty());
    // The insets are fractions of the viewport. The right edge moves to 1280 × 0.9 = 1152 and the
    // top edge to 720 × 0.95 = 684.
    sdk.screen().setSafeInsets([] { return glm::vec4(0.0f, 0.05f, 0.1f, 0.0f); });  // left, top, right, bottom
    // The banner's own rectangle comes first, before the pieces drawn in it.
    const AdRect placed = sdk.screen().layout(kViewport, now).front();
    EXPECT_FLOAT_EQ(placed.min.x + placed.size.x, kViewport.x * 0.9f);
    EXPECT_FLOAT_EQ(placed.min.y + placed.size.y, kViewport.y * 0.95f);
}

TEST(AdScreen, AnAdAskedForWhileAnotherIsUpWaitsItsTurn) {
    AdScreen screen;
    std::string order;
    for (const char* name : {"a", "b"}) {
        ShownAd ad;
        ad.title = name;
        // The name is captured by value because the loop variable is gone by the time the
        // callbacks run; the literal it points at lives on.
        ad.onOpened = [&order, name] { order += std::string("open ") + name + ", "; };
        ad.onClosed = [&order, name](Closing) { order += std::string("close ") + name + ", "; };
        screen.open(std::move(ad), 0.0);
    }
    // The first ad opened at once, so only the second is waiting.
    EXPECT_EQ(screen.waiting(), 1u);
    screen.update(1.0);  // headless: closes itself after a second, and the next one comes up
    EXPECT_EQ(order, "open a, close a, open b, ");
    // The second ad's time runs from 1.0, when it came up, not from 0.0, when it was asked for. It
    // therefore closes at 2.0 and leaves the screen empty.
    screen.update(2.0);
    EXPECT_FALSE(screen.fullScreenUp());
}

TEST(AdsSdk, TheConfigurationFileGivesIdsTestModeAndBehaviourAndNamesWhatIsWrong) {
    const std::filesystem::path file = std::filesystem::path(testing::TempDir()) / "ads.json";
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the file is loaded.
    std::ofstream(file) << R"({"testMode": true, "ids": {"rewardAdId": "unit/r", "smallBannerId": 5},
                             "behaviour": {"latency": 0.5}, "colour": "red"})";
    engine::Log log(false);
    engine::ads::AdsSdk sdk(log);
    const auto problems = sdk.loadConfig(file);
    EXPECT_TRUE(sdk.testMode());
    EXPECT_EQ(sdk.configured("rewardAdId"), "unit/r");
    // An id of the wrong type reads as unset, while the valid entries around it still apply.
    EXPECT_EQ(sdk.configured("smallBannerId"), "");
    EXPECT_DOUBLE_EQ(sdk.behaviour().latency, 0.5);
    // Unknown keys are reported ahead of wrong ids, though colour stands last in the file. Both
    // messages name the game's usual path, not the temporary one that was read.
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0], "data/config/ads.json: unknown key 'colour'");
    EXPECT_EQ(problems[1], "data/config/ads.json: ids.smallBannerId is not a text");
    EXPECT_TRUE(sdk.loadConfig(std::filesystem::path(testing::TempDir()) / "none.json").empty()) << "no file: defaults";
}

}  // namespace

namespace {

// The slack forgives rounding when a piece is placed flush with the edge of its ad.
bool within(const AdRect& r, const glm::vec2& min, const glm::vec2& size) {
    constexpr float kSlack = 0.01f;
    return r.min.x >= min.x - kSlack && r.min.y >= min.y - kSlack && r.min.x + r.size.x <= min.x + size.x + kSlack &&
           r.min.y + r.size.y <= min.y + size.y + kSlack;
}

// The comparisons are strict, so rectangles that only share an edge don't overlap: one ending at x
// = 10 and one starting there are apart.
bool overlaps(const AdRect& a, const AdRect& b) {
    return a.min.x < b.min.x + b.size.x && b.min.x < a.min.x + a.size.x && a.min.y < b.min.y + b.size.y && b.min.y < a.min.y + a.size.y;
}

}  // namespace

// A test creative is drawing only: a banner's card, band and badge lie inside the banner's own
// rectangle (the one the screen keeps free of the game's UI), the labels a report reads stay the
// ones it had, and nothing of a full-screen ad's card lies over its X.
TEST(AdScreen, ATestCreativeStaysInsideItsAdAndLeavesTheXClear) {
    // A 16:9 window and a wider 20:9 one, since the cards are laid out from the viewport's size.
    for (const glm::vec2 viewport : {glm::vec2(1280.0f, 720.0f), glm::vec2(2400.0f, 1080.0f)}) {
        SCOPED_TRACE(testing::Message() << viewport.x << "x" << viewport.y);
        engine::Log log(false);
        engine::ads::AdsSdk sdk(log);
        double now = 0.0;
        sdk.setClock([&now] { return now; });
        // Different corners, so that neither banner lies over the other.
        auto small = sdk.primary().createBanner("small", engine::ads::AdSize::banner(), engine::ads::AdPosition::TopRight);
        auto large = sdk.primary().createBanner("large", engine::ads::AdSize::mediumRectangle(), engine::ads::AdPosition::BottomRight);
        small->loadAd({});
        large->loadAd({});
        now = 1.0;
        sdk.onFrameEnd();
        const std::vector<AdRect> rects = sdk.screen().layout(viewport, now);
        std::vector<std::string> labels;
        int badges = 0;
        // Points into rects at the latest banner met. The pieces after it are measured against
        // that banner until the next one comes, so the walk relies on the layout's order.
        const AdRect* banner = nullptr;
        for (const AdRect& r : rects) {
            if (r.role == AdRect::Role::Banner) {
                banner = &r;
                continue;
            }
            ASSERT_NE(banner, nullptr) << "a banner's own rectangle comes before its pieces";
            EXPECT_TRUE(within(r, banner->min, banner->size)) << (r.text.empty() ? "a piece" : r.text) << " spills out of " << banner->text;
            if (r.role == AdRect::Role::Label && !r.text.empty()) labels.push_back(r.text);
            if (r.role == AdRect::Role::Art && r.text == "Test ad") ++badges;
        }
        // The labels come in the order the banners were created, one each; empty ones were passed
        // over above.
        EXPECT_EQ(labels, (std::vector<std::string>{"Test ad 320x50", "Test ad 300x250"}));
        EXPECT_EQ(badges, 2);

        // These screens aren't interactive, but without an update the ad doesn't close itself and
        // can be laid out at 1.0.
        for (const ShownKind kind : {ShownKind::Interstitial, ShownKind::Rewarded, ShownKind::Secondary, ShownKind::AppOpen}) {
            SCOPED_TRACE(engine::ads::shownKindName(kind));
            AdScreen screen;
            ShownAd ad;
            ad.kind = kind;
            ad.title = "Test interstitial";
            ad.unit = "unit";
            ad.countdown = 5.0;
            screen.open(std::move(ad), 0.0);
            const std::vector<AdRect> shown = screen.layout(viewport, 1.0);
            const auto x = std::find_if(shown.begin(), shown.end(), [](const AdRect& r) { return r.role == AdRect::Role::Close; });
            ASSERT_NE(x, shown.end());
            int badge = 0;
            for (const AdRect& r : shown) {
                if (r.role != AdRect::Role::Art) continue;
                // Only the card's art is held clear of the X; other parts, such as the panel
                // behind everything, may lie under it.
                EXPECT_FALSE(overlaps(r, *x)) << (r.text.empty() ? "a piece of the card" : r.text);
                if (r.text == "Test ad") ++badge;
            }
            EXPECT_EQ(badge, 1);
        }
    }
}
