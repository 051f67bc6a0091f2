/*
 * Fills the given registry with two component types, pairing text names with member pointers in
 * chained calls. The compiler checks the pointers but not the strings, so a mistyped name still
 * builds and matters only where it is looked up.
 */
#include "ads/register_ads.h"

#include "ads/ads_manager.h"
#include "ads/appopen_here.h"
#include "platform/registry/registry.h"

namespace game {

void registerAdsComponents(engine::Registry& registry) {
    // Each string is the name outside data relies on. A C++ member can be renamed freely while its
    // string stays the same; changing the string cuts off whatever still uses the old one.
    registry.add<AdsManager>("AdsManager")
        .field("largeBannerId", &AdsManager::largeBannerId)
        .field("smallBannerId", &AdsManager::smallBannerId)
        .field("interstitialId", &AdsManager::interstitialId)
        .field("staticinterstitialId", &AdsManager::staticinterstitialId)
        .field("rewardAdId", &AdsManager::rewardAdId)
        .field("secondaryGameID", &AdsManager::secondaryGameID)
        .field("secondaryVideoPlacement", &AdsManager::secondaryVideoPlacement)
        .field("secondaryRewardedPlacement", &AdsManager::secondaryRewardedPlacement)
        .field("isTestMode", &AdsManager::isTestMode)
        .field("type", &AdsManager::type)
        .field("rewarded_string", &AdsManager::rewarded_string)
        .method("ShowSmallBanner", &AdsManager::ShowSmallBanner)
        .method("HideSmallBanner", &AdsManager::HideSmallBanner)
        .method("ShowLargeBanner", &AdsManager::ShowLargeBanner)
        .method("HideLargeBanner", &AdsManager::HideLargeBanner)
        .method("ShowInterstitialAd", &AdsManager::ShowInterstitialAd)
        .method("ShowStaticInterstitialAd", &AdsManager::ShowStaticInterstitialAd)
        .method("ShowSecondaryInterstitial", &AdsManager::ShowSecondaryInterstitial)
        .method("ShowInterstitialEither", &AdsManager::ShowInterstitialEither)
        .method("ShowRewardedAdPrimary", &AdsManager::ShowRewardedAdPrimary)
        .method("ShowSecondaryRewarded", &AdsManager::ShowSecondaryRewarded)
        .method("LoadRewardedAd", &AdsManager::LoadRewardedAd)
        .method("LogResponseInfoRewarded", &AdsManager::LogResponseInfoRewarded)
        .method("GiveReward", &AdsManager::GiveReward)
        .method("LoadConsentForm", &AdsManager::LoadConsentForm)
        .method("ResetConsent", &AdsManager::ResetConsent);

    // The three fields are the inputs Start reads, so a non-empty value set through them takes
    // precedence over the configuration. Load, show and destroy are exposed because they take no
    // arguments; the loaded ad and the availability check stay reachable from C++ only.
    registry.add<appopenHere>("appopenHere")
        .field("adUnitId", &appopenHere::adUnitId)
        .field("isTestMode", &appopenHere::isTestMode)
        .field("keyword", &appopenHere::keyword)
        .method("RequestAndLoadAppOpenAd", &appopenHere::RequestAndLoadAppOpenAd)
        .method("ShowAppOpenAd", &appopenHere::ShowAppOpenAd)
        .method("DestroyAppOpenAd", &appopenHere::DestroyAppOpenAd);
}

}  // namespace game
