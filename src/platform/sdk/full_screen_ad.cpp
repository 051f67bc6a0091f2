/*
 * Decides whether a loaded ad may show and carries out the show, through the device's router if
 * there is one and otherwise on the simulated screen. present() goes through the refusals in a
 * fixed order, then fills a ShownAd whose callbacks turn what happens on the screen into the ad's
 * events and reward. Simulated events and refusals are posted to the SDK instead of being called
 * on the spot, and the posted calls share ownership of the ad so that it outlives them.
 */
#include "full_screen_ad.h"

#include "ads_sdk.h"
#include "device_ad_router.h"
#include "platform/core/log.h"

namespace engine::ads {

FullScreenAd::FullScreenAd(AdsSdk& sdk, AdFormat format, std::string unit, double loadedAt)
    : mSdk(sdk), mFormat(format), mUnit(std::move(unit)), mLoadedAt(loadedAt) {}

bool FullScreenAd::canShowAd() const {
    if (mReleased || mShown) return false;
    if ((mFormat == AdFormat::Interstitial || mFormat == AdFormat::Static) && mSdk.interstitialCapped()) return false;
    const auto& expiry = mSdk.behaviour().appOpenExpiry;
    // The limit itself counts as expired: with an expiry of 50, an ad loaded at 100 can show at
    // 149 but not at 150.
    return !(mFormat == AdFormat::AppOpen && expiry && mSdk.now() - mLoadedAt >= *expiry);
}

std::string FullScreenAd::responseInfo() const {
    if (DeviceAdRouter* device = mSdk.device()) return device->device().responseInfo(mFormat, mUnit);
    return std::string("{ \"network\": \"primary (simulated)\", \"format\": \"") + formatName(mFormat) + "\", \"adUnit\": \"" + mUnit +
           "\" }";
}

void FullScreenAd::fail(const AdError& error) {
    auto self = shared_from_this();
    mSdk.post(0.0, [self, error] {
        if (self->events.failedToOpen) self->events.failedToOpen(error);
    });
}

void FullScreenAd::present(const std::string& title, std::function<void(const Reward&)> reward) {
    if (mReleased) return fail({1, "primary", "The ad was released before it was shown."});
    if (mShown) return fail({2, "primary", "The ad has already been shown."});
    // Released and shown ads are refused above and the cap does not cover app-open ads, so only
    // expiry can make canShowAd() false here.
    if (mFormat == AdFormat::AppOpen && !canShowAd()) return fail({3, "primary", "The app-open ad has expired."});
    if (DeviceAdRouter* device = mSdk.device()) {
        mShown = true;
        return device->show(shared_from_this(), std::move(reward));
    }
    // A refusal here or at the cap below leaves mShown false, so the same ad can be tried again.
    if (mSdk.behaviour().failsShow(mFormat)) return fail({4, "primary", "The simulated network failed to show the ad."});
    if ((mFormat == AdFormat::Interstitial || mFormat == AdFormat::Static) && mSdk.interstitialCapped()) {
        return fail({5, "primary", "Too soon after the last full-screen ad (frequency cap)."});
    }

    auto self = shared_from_this();
    ShownAd shown;
    shown.kind = mFormat == AdFormat::Rewarded  ? ShownKind::Rewarded
                 : mFormat == AdFormat::AppOpen ? ShownKind::AppOpen
                                                : ShownKind::Interstitial;
    shown.title = title;
    shown.unit = mUnit;
    shown.countdown = mSdk.behaviour().closeSeconds;
    const RewardTiming timing = mSdk.behaviour().reward;
    AdsSdk& sdk = mSdk;
    auto granted = std::make_shared<bool>(false);
    // Two screen callbacks hold copies of this lambda, and the shared flag limits them to one
    // reward between them. It captures the reward callback and not the ad, so releasing the ad
    // does not cancel it.
    auto grant = [&sdk, reward, granted] {
        if (*granted || !reward) return;
        *granted = true;
        sdk.post(0.0, [reward] { reward(RewardedAd::reward()); });
    };
    shown.onCountdownEnd = [timing, grant] {
        if (timing == RewardTiming::BeforeClose) grant();
    };
    shown.onClicked = [&sdk, self] {
        sdk.post(0.0, [self] {
            if (self->events.clicked) self->events.clicked();
        });
    };
    shown.onClosed = [&sdk, self, timing, grant](Closing) {
        // With AfterClose timing the reward depends on this: closing before the countdown is done
        // earns nothing.
        const bool earned = sdk.screen().countdownDone();
        sdk.noteFullScreenClosed();
        sdk.log().debug(std::string("ads: ") + formatName(self->mFormat) + " " + self->mUnit + " closed");
        sdk.post(0.0, [self] {
            if (self->events.closed) self->events.closed();
        });
        if (earned && timing == RewardTiming::AfterClose) grant();
    };
    shown.onOpened = [&sdk, self] {
        sdk.log().debug(std::string("ads: showing ") + formatName(self->mFormat) + " " + self->mUnit);
        sdk.post(0.0, [self] {
            if (self->events.opened) self->events.opened();
            if (self->events.impression) self->events.impression();
            if (self->events.paid) self->events.paid({12500, "USD"});
        });
    };
    mShown = true;
    mSdk.screen().open(std::move(shown), mSdk.now());
}

}  // namespace engine::ads
