// A device's ad networks and consent SDK installed in the SDK (as the Android build does): the
// game's calls reach the device and not the simulation, and the device's reports, from any thread,
// reach the game's callbacks, ads and listeners at the next frame boundary and not before.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

#include "platform/core/log.h"
#include "platform/sdk/ads_sdk.h"
#include "support/check_log.h"

namespace {

using namespace engine::ads;
using Kind = DeviceReport::Kind;

// Records every call as one line and keeps the reporter, so a test can answer as the device would.
class RecordingDevice final : public DeviceAds {
public:
    // The fixture owns this list, so a test can still read the calls after the SDK has taken
    // ownership of the device.
    std::vector<std::string>& calls;
    // Set by connect(), so no report can be sent before the device has been handed to the SDK.
    Reporter reporter;
    // A test changes this by hand before it sends the matching consent report, since
    // consentStatus() returns whatever stands here.
    ConsentStatus status = ConsentStatus::Unknown;

    explicit RecordingDevice(std::vector<std::string>& log) : calls(log) {}
    void connect(Reporter r) override { reporter = std::move(r); }
    void initialize() override { calls.push_back("initialize"); }
    // Only the unit and the width are kept: a standard banner for "unit/b" gives "createBanner
    // unit/b 320". The position is dropped, so no test here can check it.
    void createBanner(const std::string& unit, AdSize size, AdPosition) override {
        calls.push_back("createBanner " + unit + " " + std::to_string(size.width));
    }
    void loadBanner(const std::string& unit, const AdRequest&) override { calls.push_back("loadBanner " + unit); }
    void showBanner(const std::string& unit) override { calls.push_back("showBanner " + unit); }
    void hideBanner(const std::string& unit) override { calls.push_back("hideBanner " + unit); }
    void destroyBanner(const std::string& unit) override { calls.push_back("destroyBanner " + unit); }
    // The format is part of the line because one unit can be asked for under different formats; a
    // static load reads "load static unit/static".
    void load(AdFormat format, const std::string& unit, const AdRequest&) override {
        calls.push_back(std::string("load ") + formatName(format) + " " + unit);
    }
    void show(AdFormat format, const std::string& unit) override {
        calls.push_back(std::string("show ") + formatName(format) + " " + unit);
    }
    void release(AdFormat format, const std::string& unit) override {
        calls.push_back(std::string("release ") + formatName(format) + " " + unit);
    }
    // Not recorded, so asking for it leaves the expected call lists alone. The "device " prefix
    // shows that the text came from here.
    std::string responseInfo(AdFormat, const std::string& unit) override { return "device " + unit; }
    void initializeSecondary(const std::string& gameId, bool) override { calls.push_back("initializeSecondary " + gameId); }
    void loadSecondary(const std::string& id) override { calls.push_back("loadSecondary " + id); }
    void showSecondary(const std::string& id) override { calls.push_back("showSecondary " + id); }
    void updateConsent(bool) override { calls.push_back("updateConsent"); }
    void loadAndShowConsentIfRequired() override { calls.push_back("loadAndShowConsentIfRequired"); }
    bool consentFormAvailable() override { return true; }
    void loadConsentForm() override { calls.push_back("loadConsentForm"); }
    void showConsentForm() override { calls.push_back("showConsentForm"); }
    ConsentStatus consentStatus() override { return status; }
    void resetConsent() override { calls.push_back("resetConsent"); }
};

class DeviceAdRouterTest : public ::testing::Test {
protected:
    // The SDK takes ownership of the device, and the raw pointer kept here stays usable only as
    // long as the SDK holds it. Zero latency leaves the simulation no delay that could explain its
    // silence when a test expects no answer from it.
    DeviceAdRouterTest() : sdk(log) {
        auto owned = std::make_unique<RecordingDevice>(calls);
        device = owned.get();
        sdk.setDevice(std::move(owned));
        sdk.set("latency", "0");
    }
    // Fills only the fields that most reports need; a report with a value, a reward or a
    // completion state is built by hand in its test. The reporter runs on the calling thread, and
    // the game sees the result only after frameEnd().
    void send(Kind kind, AdFormat format, const std::string& unit, std::optional<AdError> error = std::nullopt) {
        DeviceReport r;
        r.kind = kind;
        r.format = format;
        r.unit = unit;
        r.error = std::move(error);
        device->reporter(std::move(r));
    }
    void frameEnd() { sdk.onFrameEnd(); }

    // Declared before the SDK because members are built in declaration order and the SDK's
    // constructor takes the log.
    engine::Log log{false};
    AdsSdk sdk;
    std::vector<std::string> calls;
    RecordingDevice* device = nullptr;
};

TEST_F(DeviceAdRouterTest, AFullScreenAdLoadsShowsAndPaysThroughTheDevice) {
    std::shared_ptr<RewardedAd> ad;
    std::vector<std::string> events;
    sdk.primary().loadRewarded("unit/r", {}, [&](std::shared_ptr<RewardedAd> loaded, std::optional<AdError> error) {
        ad = loaded;
        events.push_back(error ? "failed" : "loaded");
    });
    // A whole frame passes with no report sent, so an answer here could only have come from the
    // simulation.
    frameEnd();
    EXPECT_TRUE(events.empty()) << "the simulation does not answer for the device";
    send(Kind::Loaded, AdFormat::Rewarded, "unit/r");
    EXPECT_TRUE(events.empty()) << "a report waits for the frame boundary";
    frameEnd();
    ASSERT_TRUE(ad);
    EXPECT_EQ(ad->responseInfo(), "device unit/r");

    // The handlers are set before show(), so they are in place for whatever the device reports
    // about the showing.
    ad->events.opened = [&] { events.push_back("opened"); };
    ad->events.paid = [&](const AdValue& v) { events.push_back("paid " + std::to_string(v.value)); };
    ad->events.closed = [&] { events.push_back("closed"); };
    ad->show([&](const Reward& r) { events.push_back("reward " + r.type); });
    // This holds as soon as show() returns, before the device has reported anything.
    EXPECT_FALSE(ad->canShowAd()) << "a shown ad cannot show again";
    // One thread sends all four reports, which fixes their order; the expected event list below
    // relies on that.
    std::thread sdkThread([&] {  // a device reports from its own threads
        send(Kind::Shown, AdFormat::Rewarded, "unit/r");
        DeviceReport paid;
        paid.kind = Kind::Paid;
        paid.format = AdFormat::Rewarded;
        paid.unit = "unit/r";
        paid.value = {4200, "USD"};
        device->reporter(paid);
        send(Kind::Closed, AdFormat::Rewarded, "unit/r");
        DeviceReport reward;
        reward.kind = Kind::Rewarded;
        // The format is left at its default, unlike in the other reports of this show.
        reward.unit = "unit/r";
        reward.reward = {"coins", 10.0};
        device->reporter(reward);  // after the close: still the show's reward
    });
    // Joining first means all four reports are in before the frame ends. The callbacks then run on
    // the test's thread inside frameEnd(), so the events list needs no lock.
    sdkThread.join();
    frameEnd();
    EXPECT_THAT(events, ::testing::ElementsAre("loaded", "opened", "paid 4200", "closed", "reward coins"));
    // The release is there although the test still holds the ad, so it follows from the end of the
    // show and not from the ad's destruction.
    EXPECT_THAT(calls, ::testing::ElementsAre("load rewarded unit/r", "show rewarded unit/r", "release rewarded unit/r"));
}

TEST_F(DeviceAdRouterTest, FailuresAndStrayReportsReachOnlyWhoWaits) {
    std::vector<std::string> events;
    // Marks the unit as static, so the loadInterstitial() call below reaches the device as "load
    // static" and only a report of that format answers it.
    sdk.primary().setStaticInterstitialUnit("unit/static");
    sdk.primary().loadInterstitial("unit/static", {}, [&](std::shared_ptr<InterstitialAd> ad, std::optional<AdError> error) {
        // The error is read only when there is no ad.
        events.push_back(ad ? "loaded" : "failed " + error->message);
    });
    send(Kind::Loaded, AdFormat::Interstitial, "unit/static");  // not the format that was asked for
    send(Kind::FailedToLoad, AdFormat::Static, "unit/static", AdError{3, "net", "No fill."});
    send(Kind::Loaded, AdFormat::Static, "unit/static");  // a second answer: nobody waits
    send(Kind::Closed, AdFormat::AppOpen, "unit/never-shown");
    // Capture can begin after the sends because they only queue the reports; the strays are found
    // out in frameEnd().
    testing_support::CheckLog checks;
    frameEnd();
    EXPECT_THAT(events, ::testing::ElementsAre("failed No fill."));
    // Stray reports are the device's mistakes: reported, and they reach nobody.
    EXPECT_TRUE(checks.has("answered a load of interstitial 'unit/static' that nothing waits for")) << checks.text();
    EXPECT_TRUE(checks.has("answered a load of static 'unit/static' that nothing waits for")) << checks.text();
    EXPECT_TRUE(checks.has("reported on appopen 'unit/never-shown', which is not showing")) << checks.text();
    // The stray reports cause no calls back to the device either, not even a release.
    EXPECT_THAT(calls, ::testing::ElementsAre("load static unit/static"));
}

TEST_F(DeviceAdRouterTest, BannersAreTheDevicesToDraw) {
    auto banner = sdk.primary().createBanner("unit/b", AdSize::banner(), AdPosition::TopRight);
    banner->loadAd({});
    send(Kind::Loaded, AdFormat::Banner, "unit/b");
    frameEnd();
    EXPECT_TRUE(banner->loaded());
    EXPECT_TRUE(sdk.screen().layout({1280.0f, 720.0f}, sdk.now()).empty()) << "no simulated banner over the device's";
    banner->hide();
    banner->show();
    banner->destroy();
    // A destroyed banner passes nothing on, so destroyBanner stays the last recorded call.
    banner->show();
    EXPECT_THAT(calls, ::testing::ElementsAre("createBanner unit/b 320", "loadBanner unit/b", "hideBanner unit/b", "showBanner unit/b",
                                              "destroyBanner unit/b"));
}

// One object stands in for all three listeners, so a single list shows the order of events across
// initializing, loading and showing.
struct SecondaryRecorder : SecondaryInitListener, SecondaryLoadListener, SecondaryShowListener {
    std::vector<std::string> events;
    void OnInitializationComplete() override { events.push_back("initialized"); }
    void OnSecondaryAdLoaded(const std::string& id) override { events.push_back("loaded " + id); }
    void OnSecondaryShowStart(const std::string& id) override { events.push_back("start " + id); }
    void OnSecondaryShowComplete(const std::string& id, ShowCompletionState state) override {
        events.push_back("complete " + id + (state == ShowCompletionState::Completed ? " completed" : " other"));
    }
};

TEST_F(DeviceAdRouterTest, TheSecondaryNetworkAndTheConsentFormAnswerThroughTheDevice) {
    auto listener = std::make_shared<SecondaryRecorder>();
    sdk.secondary().initialize("game-1", true, listener);
    // Asked for before the device has reported that it is initialized; both answers then arrive in
    // the same frame, in the order they were sent.
    sdk.secondary().load("video", listener);
    send(Kind::SecondaryInitialized, AdFormat::Secondary, "");
    send(Kind::SecondaryLoaded, AdFormat::Secondary, "video");
    frameEnd();
    EXPECT_TRUE(sdk.secondary().isInitialized());
    sdk.secondary().show("video", listener);
    send(Kind::SecondaryShown, AdFormat::Secondary, "video");
    // Built by hand because send() has no parameter for the completion state.
    DeviceReport complete;
    complete.kind = Kind::SecondaryShowComplete;
    complete.unit = "video";
    complete.completion = ShowCompletionState::Completed;
    device->reporter(complete);
    frameEnd();
    EXPECT_THAT(listener->events, ::testing::ElementsAre("initialized", "loaded video", "start video", "complete video completed"));

    std::vector<std::string> consent;
    sdk.consent().update({}, [&](std::optional<AdError> error) { consent.push_back(error ? "update failed" : "updated"); });
    // Changed before the report goes out, so the status is already the new one when the callback
    // runs at the frame's end.
    device->status = ConsentStatus::Required;
    // Consent belongs to no ad format or unit; Banner and the empty unit only fill send()'s
    // parameters.
    send(Kind::ConsentUpdated, AdFormat::Banner, "");
    frameEnd();
    EXPECT_EQ(sdk.consent().status(), ConsentStatus::Required) << "the status is the device's";
    sdk.consent().loadAndShowIfRequired([&](std::optional<AdError>) { consent.push_back("dismissed"); });
    device->status = ConsentStatus::Obtained;
    send(Kind::ConsentFormDismissed, AdFormat::Banner, "");
    frameEnd();
    EXPECT_EQ(sdk.consent().status(), ConsentStatus::Obtained);
    EXPECT_THAT(consent, ::testing::ElementsAre("updated", "dismissed"));
}

}  // namespace
