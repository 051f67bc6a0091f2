#include "ads/ads_manager.h"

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
void AdsManager::ShowRewardedAdPrimary() { logRequest("ShowRewardedAdPrimary type \"" + type + "\""); }
void AdsManager::ShowSecondaryRewarded() { logRequest("ShowSecondaryRewarded"); }

} // namespace game
