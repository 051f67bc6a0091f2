#pragma once
// The ad manager on the simulated networks, with two small stand-ins for the screens it pays back:
// "MainMenuController" (a `coins` text, ShowCoins and RewardedADNot) and "CharacterSelector" (the displayed
// vehicle, VideoUnlock and RewardedADNot), registered under the names the manager looks up.
#include <string>
#include <vector>

#include "ads/ads_manager.h"
#include "platform/object/component.h"
#include "platform/object/handle.h"
#include "platform/runtime/services.h"
#include "platform/sdk/ads_sdk.h"
#include "platform/store/settings_store.h"
#include "platform/ui/text.h"
#include "support/scene_harness.h"

namespace ads_testing {

struct MenuStandIn : engine::Component {
    engine::Ref<engine::Text> coins;
    int notAvailable = 0;
    void RewardedADNot() { ++notAvailable; }
    void ShowCoins() {
        if (coins) coins->text = std::to_string(services().prefs->getInt("coins"));
    }
};

struct SelectorStandIn : engine::Component {
    int index = 0;
    int notAvailable = 0;
    std::vector<int> unlocked;
    void RewardedADNot() { ++notAvailable; }
    void VideoUnlock() { unlocked.push_back(index); }
};

class AdsFixture {
public:
    AdsFixture();

    // The start-up scene with the manager; the ids are set as ads.json would. Runs one frame, then
    // until the consent information has come (the ad requests wait for it), so that, unless consent
    // is required, the loads the start asked for go out as the call returns.
    game::AdsManager& start(const std::string& sceneName = "Startup");
    // Loads "MainMenu" with the menu stand-in, or "CarSelection" with the selector stand-in.
    MenuStandIn& openMenu();
    SelectorStandIn& openSelector(int index);
    void loadEmpty(const std::string& name);

    engine::ads::AdsSdk& sdk() { return *harness.host().services().ads; }
    game::AdsManager& ads() { return *game::AdsManager::instance(harness.runtime()); }
    void set(const std::string& setting, const std::string& value);
    void seconds(double s) { harness.seconds(s); }
    void frames(int n) { harness.frames(n); }
    // The information and error lines written since the last call (debug lines left out).
    std::vector<std::string> lines();
    int pref(const std::string& key);
    // What is on the screen: "none", or the shown ad's title, and the banners on screen.
    std::string fullScreen();
    std::vector<std::string> bannersOnScreen();

    testing_support::SceneHarness harness;
};

}  // namespace ads_testing
