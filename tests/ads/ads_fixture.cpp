#include "ads_fixture.h"

#include <gtest/gtest.h>

#include "ads/register_ads.h"
#include "platform/core/log.h"
#include "platform/registry/registry.h"
#include "platform/store/settings_store.h"

namespace ads_testing {

namespace {

void registerForAds(engine::Registry& registry) {
    game::registerAdsComponents(registry);
    registry.add<MenuStandIn>("MainMenuController")
        .field("coins", &MenuStandIn::coins)
        .method("RewardedADNot", &MenuStandIn::RewardedADNot)
        .method("ShowCoins", &MenuStandIn::ShowCoins);
    registry.add<SelectorStandIn>("CharacterSelector")
        .field("index", &SelectorStandIn::index)
        .method("RewardedADNot", &SelectorStandIn::RewardedADNot)
        .method("VideoUnlock", &SelectorStandIn::VideoUnlock);
}

}  // namespace

AdsFixture::AdsFixture() : harness(registerForAds) {
    const std::pair<const char*, const char*> ids[] = {
        {"largeBannerId", "unit/large"},         {"smallBannerId", "unit/small"},
        {"interstitialId", "unit/interstitial"}, {"staticinterstitialId", "unit/static"},
        {"rewardAdId", "unit/rewarded"},         {"secondaryGameID", "game-1"},
        {"secondaryVideoPlacement", "Video"},    {"secondaryRewardedPlacement", "Rewarded"},
        {"appOpenAdUnitId", "unit/app-open"},    {"appOpenKeyword", "farm"},
    };
    for (const auto& [name, value] : ids) sdk().setConfigured(name, value);
}

game::AdsManager& AdsFixture::start(const std::string& sceneName) {
    harness.loadText(R"({"objects": [{"name": "Ads", "components": [{"type": "AdsManager"}]}]})", sceneName);
    harness.frames(1);
    // The wait is bounded at 3600 frames, so consent information that never comes ends in failed
    // checks instead of a hanging test.
    for (int i = 0; i < 3600 && sdk().consent().updating(); ++i) harness.frames(1);
    return ads();
}

MenuStandIn& AdsFixture::openMenu() {
    harness.loadText(R"({"objects": [
        {"name": "Menu", "components": [{"type": "MainMenuController", "fields": {"coins": "Coins"}}]},
        {"name": "Coins", "components": [{"type": "Text", "fields": {"text": "0"}}]}]})",
                     "MainMenu");
    harness.frames(1);
    return *harness.scene().findComponent<MenuStandIn>();
}

SelectorStandIn& AdsFixture::openSelector(int index) {
    // The index is spliced into the JSON: for 3 the fields read {"index": 3}, and the second
    // literal closes the brackets left open.
    harness.loadText(R"({"objects": [{"name": "Selector", "components": [{"type": "CharacterSelector", "fields": {"index": )" +
                         std::to_string(index) + "}}]}]}",
                     "CarSelection");
    harness.frames(1);
    return *harness.scene().findComponent<SelectorStandIn>();
}

void AdsFixture::loadEmpty(const std::string& name) {
    harness.loadText(R"({"objects": []})", name);
    harness.frames(1);
}

void AdsFixture::set(const std::string& setting, const std::string& value) {
    const auto problem = sdk().set(setting, value);
    // The assertion leaves this function only; the calling test goes on after a refused setting.
    ASSERT_FALSE(problem) << *problem;
}

std::vector<std::string> AdsFixture::lines() {
    auto& tail = harness.host().log().tail();
    std::vector<std::string> out;
    for (std::string& line : tail.linesSinceMark()) {
        // rfind(prefix, 0) == 0 tests whether the line starts with the prefix; a line with one of
        // these prefixes is dropped.
        if (line.rfind("ads: ", 0) != 0 && line.rfind("consent: ", 0) != 0 && line.rfind("ad request: ", 0) != 0 &&
            line.rfind("app: ", 0) != 0 && line.rfind("ad load retry: ", 0) != 0) {
            out.push_back(std::move(line));
        }
    }
    // Moving the mark makes the next call begin after these lines, so calling lines() and ignoring
    // the result discards what was logged so far.
    tail.mark();
    return out;
}

int AdsFixture::pref(const std::string& key) { return harness.host().services().prefs->getInt(key); }

std::string AdsFixture::fullScreen() {
    const auto* shown = sdk().screen().shown();
    // Title and unit are joined by a space, as in "Test interstitial unit/interstitial".
    return shown ? shown->title + " " + shown->unit : "none";
}

std::vector<std::string> AdsFixture::bannersOnScreen() {
    std::vector<std::string> out;
    for (const auto& r : sdk().screen().layout({1280.0f, 720.0f}, sdk().now())) {
        if (r.role == engine::ads::AdRect::Role::Label && !r.text.empty()) out.push_back(r.text);
    }
    return out;
}

}  // namespace ads_testing
