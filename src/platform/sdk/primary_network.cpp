/*
 * Starts the primary network, creates banners and loads full-screen ads, using the device's router
 * when one is installed and a delayed simulation otherwise. The public load methods pass through
 * load(), which picks the format and waits for consent, and then send(), which marks the request,
 * passes it on and answers with either an ad or an error. The pending callbacks capture the
 * network itself, so it must outlive them.
 */
#include "primary_network.h"

#include "ads_sdk.h"
#include "device_ad_router.h"
#include "platform/core/log.h"

namespace engine::ads {

const std::string& PrimaryNetwork::testUnit(AdFormat format) {
    static const std::string banner = "primary-test/banner";
    static const std::string interstitial = "primary-test/interstitial";
    static const std::string rewarded = "primary-test/rewarded";
    static const std::string appOpen = "primary-test/app-open";
    switch (format) {
    case AdFormat::Banner: return banner;
    case AdFormat::Rewarded: return rewarded;
    case AdFormat::AppOpen: return appOpen;
    default: return interstitial;
    }
}

void PrimaryNetwork::initialize(std::function<void()> onComplete) {
    if (DeviceAdRouter* device = mSdk.device()) {
        return device->initialize([this, onComplete = std::move(onComplete)] {
            // Set before the callback, so that code run from it already sees initialized() as
            // true.
            mInitialized = true;
            if (onComplete) onComplete();
        });
    }
    mSdk.post(mSdk.behaviour().latency, [this, onComplete = std::move(onComplete)] {
        mInitialized = true;
        if (onComplete) onComplete();
    });
}

std::shared_ptr<BannerView> PrimaryNetwork::createBanner(const std::string& unit, AdSize size, AdPosition position) {
    auto banner = std::make_shared<BannerView>(mSdk, unit, size, position);
    if (DeviceAdRouter* device = mSdk.device())
        device->createBanner(banner);  // the device draws its own banners
    else
        mSdk.screen().addBanner(banner);
    return banner;
}

template <class Ad>
void PrimaryNetwork::load(AdFormat format, const std::string& unit, const AdRequest& request, LoadCallback<Ad> callback) {
    // Static interstitials are recognised by their unit alone. The empty check keeps a load with
    // an empty unit from counting as static while no static unit is configured.
    if (format == AdFormat::Interstitial && !mStaticUnit.empty() && unit == mStaticUnit) format = AdFormat::Static;
    // The request goes out once the consent SDK has settled whether, and how, ads may be served.
    mSdk.consent().whenAdsMayBeRequested(
        [this, format, unit, request, callback = std::move(callback)]() mutable { send<Ad>(format, unit, request, std::move(callback)); });
}

template <class Ad>
void PrimaryNetwork::send(AdFormat format, const std::string& unit, AdRequest request, LoadCallback<Ad> callback) {
    // Read here and not in load(), because the player may make a choice while the request waits.
    // It replaces whatever the caller had set.
    request.nonPersonalised = !mSdk.consent().personalisedAds();
    mLastRequest = request;
    if (DeviceAdRouter* device = mSdk.device()) {
        return device->load(format, unit, request, [this, format, unit, callback = std::move(callback)](std::optional<AdError> error) {
            callback(error ? nullptr : std::make_shared<Ad>(mSdk, format, unit, mSdk.now()), error);
        });
    }
    const AdBehaviour& b = mSdk.behaviour();
    std::optional<AdError> error;
    // The result is fixed when the request goes out, and the first match wins: an empty unit gives
    // error 8 even if the behaviour would also fail the load. The callback still hears of it only
    // after the latency.
    if (unit.empty())
        error = AdError{8, "primary", "Invalid ad unit: the ad unit is empty."};
    else if (b.failsLoad(format))
        error = AdError{0, "primary", "Internal error: the simulated network failed the load."};
    else if (!b.fills(format))
        error = AdError{3, "primary", "No fill."};
    mSdk.log().debug(std::string("ads: loading ") + formatName(format) + " " + unit +
                     (request.nonPersonalised ? " (non-personalised)" : ""));
    mSdk.post(b.latency, [this, format, unit, error, callback = std::move(callback)] {
        if (error) {
            callback(nullptr, error);
            return;
        }
        // The ad is created on arrival, so an app-open ad's expiry counts from then and not from
        // the request: sent at 10 with a latency of 2, it has a load time of about 12.
        callback(std::make_shared<Ad>(mSdk, format, unit, mSdk.now()), std::nullopt);
    });
}

void PrimaryNetwork::loadInterstitial(const std::string& unit, const AdRequest& request, LoadCallback<InterstitialAd> callback) {
    load<InterstitialAd>(AdFormat::Interstitial, unit, request, std::move(callback));
}

void PrimaryNetwork::loadRewarded(const std::string& unit, const AdRequest& request, LoadCallback<RewardedAd> callback) {
    load<RewardedAd>(AdFormat::Rewarded, unit, request, std::move(callback));
}

void PrimaryNetwork::loadAppOpen(const std::string& unit, ScreenOrientation, const AdRequest& request, LoadCallback<AppOpenAd> callback) {
    load<AppOpenAd>(AdFormat::AppOpen, unit, request, std::move(callback));
}

}  // namespace engine::ads
