/*
 * Takes a banner's load through two waits, first for consent and then for the simulated latency,
 * and checks after each that the view still exists, is not destroyed and has not been asked to
 * load again. With a device attached, calls are forwarded by ad unit instead.
 */
#include "banner_view.h"

#include "ads_sdk.h"
#include "device_ad_router.h"
#include "platform/core/log.h"

namespace engine::ads {

BannerView::BannerView(AdsSdk& sdk, std::string unit, AdSize size, AdPosition position)
    : mSdk(sdk), mUnit(std::move(unit)), mSize(size), mPosition(position) {}

void BannerView::loadAd(const AdRequest& request) {
    if (mDestroyed) return;
    // Numbers the load so that a newer one cancels it: two calls while consent is pending queue
    // loads 1 and 2, and send(1) then finds mLoadCount at 2 and returns.
    const unsigned load = ++mLoadCount;
    std::weak_ptr<BannerView> weak = weak_from_this();
    // The request goes out once the consent SDK has settled (consent_sdk.h).
    mSdk.consent().whenAdsMayBeRequested([weak, load, request] {
        if (auto self = weak.lock()) self->send(load, request);
    });
}

void BannerView::send(unsigned load, const AdRequest& request) {
    if (mDestroyed || load != mLoadCount) return;
    if (DeviceAdRouter* device = mSdk.device()) return device->device().loadBanner(mUnit, request);
    const AdBehaviour& b = mSdk.behaviour();
    // The outcome is fixed as the request goes out; a setting changed during the latency affects
    // only later loads.
    const bool ok = b.fills(AdFormat::Banner) && !b.failsLoad(AdFormat::Banner);
    std::weak_ptr<BannerView> weak = weak_from_this();
    mSdk.post(b.latency, [weak, load, ok] {
        auto self = weak.lock();
        if (!self || self->mDestroyed || load != self->mLoadCount) return;
        self->mLoaded = ok;
        self->mSdk.log().debug("ads: banner " + self->mUnit + (ok ? " loaded" : " got no ad"));
    });
}

void BannerView::show() {
    mVisible = true;
    if (DeviceAdRouter* device = mSdk.device(); device && !mDestroyed) device->device().showBanner(mUnit);
}

void BannerView::hide() {
    mVisible = false;
    if (DeviceAdRouter* device = mSdk.device(); device && !mDestroyed) device->device().hideBanner(mUnit);
}

void BannerView::destroy() {
    if (DeviceAdRouter* device = mSdk.device(); device && !mDestroyed) device->device().destroyBanner(mUnit);
    mDestroyed = true;
    mVisible = false;
}

}  // namespace engine::ads
