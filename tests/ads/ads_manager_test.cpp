#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/ads_manager.h"
#include "platform/core/log.h"
#include "platform/registry/registry.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene.h"
#include "register_game.h"
#include "support/scene_harness.h"

namespace {

using game::AdsManager;

class AdsManagerTest : public testing::Test {
protected:
    AdsManagerTest() : harness(game::registerGameComponents) {}

    AdsManager& addManager(const std::string& objectName) {
        auto& object = harness.scene().createObject(objectName);
        return static_cast<AdsManager&>(object.addComponent(harness.host().registry().create("AdsManager")));
    }
    std::vector<std::string> linesSinceMark() { return harness.host().log().tail().linesSinceMark(); }
    void mark() { harness.host().log().tail().mark(); }

    testing_support::SceneHarness harness;
};

TEST_F(AdsManagerTest, EachRequestWritesOneLineNamingIt) {
    auto& ads = addManager("Ads");
    harness.frames(1);
    const std::vector<std::string> requests = {
        "ShowSmallBanner",    "HideSmallBanner",          "ShowLargeBanner",           "HideLargeBanner",
        "ShowInterstitialAd", "ShowStaticInterstitialAd", "ShowSecondaryInterstitial", "ShowInterstitialEither",
        "ShowSecondaryRewarded"};
    for (const std::string& request : requests) {
        SCOPED_TRACE(request);
        mark();
        ASSERT_TRUE(engine::callMethod(ads, request, engine::MethodArg::none(), harness.host().log()));
        EXPECT_EQ(linesSinceMark(), std::vector<std::string>{"ad request: " + request});
    }
}

TEST_F(AdsManagerTest, RewardedRequestNamesTheTypeAndTheTypeStays) {
    auto& ads = addManager("Ads");
    harness.frames(1);
    EXPECT_EQ(ads.type, "") << "starts empty";
    ads.type = "Tractor_Lock2";
    mark();
    ads.ShowRewardedAdPrimary();
    ads.ShowRewardedAdPrimary();  // a second request without writing `type` goes by the previous value
    // No ad network is wired in yet: every rewarded request reports that no video is ready.
    EXPECT_EQ(linesSinceMark(), (std::vector<std::string>{"ad request: ShowRewardedAdPrimary type \"Tractor_Lock2\"",
                                                          "Rewarded ad is not ready yet.",
                                                          "ad request: ShowRewardedAdPrimary type \"Tractor_Lock2\"",
                                                          "Rewarded ad is not ready yet."}));
    EXPECT_EQ(ads.type, "Tractor_Lock2");
}

TEST_F(AdsManagerTest, FirstInstanceSurvivesLoadsAndLaterCopiesRemoveThemselves) {
    auto& first = addManager("Ads");
    harness.frames(1);
    ASSERT_EQ(AdsManager::instance(harness.runtime()).get(), &first);

    harness.loadText(R"({"objects": []})", "MainMenu");
    EXPECT_EQ(AdsManager::instance(harness.runtime()).get(), &first) << "kept across the load";
    EXPECT_EQ(&first.gameObject().scene(), &harness.runtime().persistentScene());

    engine::Ref<AdsManager> copy(&addManager("AdsCopy"));
    harness.frames(1);
    EXPECT_FALSE(copy) << "a later copy destroys its object at its start";
    EXPECT_EQ(harness.scene().find("AdsCopy"), nullptr);
    EXPECT_EQ(AdsManager::instance(harness.runtime()).get(), &first);
}

TEST_F(AdsManagerTest, AskingWithoutAnInstanceDoesNothing) {
    ASSERT_FALSE(AdsManager::instance(harness.runtime()));
    mark();
    EXPECT_FALSE(AdsManager::ask(harness.runtime(), &AdsManager::ShowLargeBanner));
    EXPECT_TRUE(linesSinceMark().empty());

    addManager("Ads");
    harness.frames(1);
    EXPECT_TRUE(AdsManager::ask(harness.runtime(), &AdsManager::ShowLargeBanner));
    EXPECT_EQ(linesSinceMark().back(), "ad request: ShowLargeBanner");
}

} // namespace
