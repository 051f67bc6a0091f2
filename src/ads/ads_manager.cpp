#include "ads/ads_manager.h"

#include "menus/character_selector.h"
#include "menus/main_menu_controller.h"
#include "platform/core/log.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene.h"
#include "platform/object/scene_object.h"

namespace game {

engine::Ref<AdsManager>& AdsManager::instance(engine::Runtime& runtime) {
    return runtime.runState().get<AdsManagerInstance>().live;
}

bool AdsManager::ask(engine::Runtime& runtime, void (AdsManager::*request)()) {
    AdsManager* live = instance(runtime).get();
    if (!live) return false;
    (live->*request)();
    return true;
}

void AdsManager::Start() {
    engine::Ref<AdsManager>& instance = AdsManager::instance(runtime());
    if (AdsManager* live = instance.get(); live && live != this) {
        // A copy from a later scene: the first instance keeps the banners, interstitials and callbacks.
        gameObject().scene().destroy(gameObject());
        return;
    }
    instance = this;
    runtime().keepAcrossLoads(gameObject());
}

void AdsManager::logRequest(const std::string& what) { runtime().log().info("ad request: " + what); }

void AdsManager::ShowSmallBanner() { logRequest("ShowSmallBanner"); }
void AdsManager::HideSmallBanner() { logRequest("HideSmallBanner"); }
void AdsManager::ShowLargeBanner() { logRequest("ShowLargeBanner"); }
void AdsManager::HideLargeBanner() { logRequest("HideLargeBanner"); }
void AdsManager::ShowInterstitialAd() { logRequest("ShowInterstitialAd"); }
void AdsManager::ShowStaticInterstitialAd() { logRequest("ShowStaticInterstitialAd"); }
void AdsManager::ShowSecondaryInterstitial() { logRequest("ShowSecondaryInterstitial"); }
void AdsManager::ShowInterstitialEither() { logRequest("ShowInterstitialEither"); }
// Stand-in until the ad networks are wired in: no rewarded video is ever ready, so the screen that
// asked is told at once and shows its not-available notice.
void AdsManager::ShowRewardedAdPrimary() {
    logRequest("ShowRewardedAdPrimary type \"" + type + "\"");
    runtime().log().error("Rewarded ad is not ready yet.");
    engine::Scene& scene = runtime().activeScene();
    if (type == "Coin500") {
        if (auto* menu = scene.findComponent<MainMenuController>()) menu->RewardedADNot();
    } else if (type.rfind("Tractor_Lock", 0) == 0) {
        if (auto* selector = scene.findComponent<CharacterSelector>()) selector->RewardedADNot();
    }
}
void AdsManager::ShowSecondaryRewarded() { logRequest("ShowSecondaryRewarded"); }

} // namespace game
