#include "ads/register_ads.h"

#include "ads/ads_manager.h"
#include "platform/registry/registry.h"

namespace game {

void registerAdsComponents(engine::Registry& registry) {
    registry.add<AdsManager>("AdsManager")
        .field("type", &AdsManager::type)
        .method("ShowSmallBanner", &AdsManager::ShowSmallBanner)
        .method("HideSmallBanner", &AdsManager::HideSmallBanner)
        .method("ShowLargeBanner", &AdsManager::ShowLargeBanner)
        .method("HideLargeBanner", &AdsManager::HideLargeBanner)
        .method("ShowInterstitialAd", &AdsManager::ShowInterstitialAd)
        .method("ShowStaticInterstitialAd", &AdsManager::ShowStaticInterstitialAd)
        .method("ShowSecondaryInterstitial", &AdsManager::ShowSecondaryInterstitial)
        .method("ShowInterstitialEither", &AdsManager::ShowInterstitialEither)
        .method("ShowRewardedAdPrimary", &AdsManager::ShowRewardedAdPrimary)
        .method("ShowSecondaryRewarded", &AdsManager::ShowSecondaryRewarded);
}

} // namespace game
