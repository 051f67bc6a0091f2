#pragma once
// The primary network's full-screen ads: interstitials, rewarded videos and app-open ads. A loaded
// ad shows once; after it has shown, or once it is released, it can no longer show. Its events
// (opened, impression, paid, clicked, closed, failed to open) and a rewarded video's reward come as
// callbacks at frame boundaries.
//
// A reward belongs to the show the player watched: it is delivered even when the game has released
// the ad in the meantime (as it does on the close event). Every other event of a released ad is
// still delivered; the game decides whether it still cares.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ad_types.h"

namespace engine::ads {

class AdsSdk;

struct FullScreenEvents {
    std::function<void(const AdValue&)> paid;
    std::function<void()> impression;
    std::function<void()> clicked;
    std::function<void()> opened;
    std::function<void()> closed;
    std::function<void(const AdError&)> failedToOpen;
};

class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
public:
    FullScreenAd(AdsSdk& sdk, AdFormat format, std::string unit, double loadedAt);
    virtual ~FullScreenAd() = default;

    // Loaded, not released, not shown yet and, for an app-open ad, not expired.
    bool canShowAd() const;
    void destroy() { mReleased = true; }
    bool released() const { return mReleased; }
    bool hasShown() const { return mShown; }
    const std::string& unit() const { return mUnit; }
    AdFormat format() const { return mFormat; }
    std::string responseInfo() const;

    FullScreenEvents events;

protected:
    // Puts the ad on the screen with its events; `reward` (rewarded videos) is granted as the
    // behaviour's reward timing says.
    void present(const std::string& title, std::function<void(const Reward&)> reward);

private:
    void fail(const AdError& error);

    AdsSdk& mSdk;
    AdFormat mFormat;
    std::string mUnit;
    double mLoadedAt;
    bool mReleased = false;
    bool mShown = false;
};

class InterstitialAd : public FullScreenAd {
public:
    using FullScreenAd::FullScreenAd;
    void show() { present("Test interstitial", {}); }
};

class RewardedAd : public FullScreenAd {
public:
    using FullScreenAd::FullScreenAd;
    void show(std::function<void(const Reward&)> onReward) { present("Test rewarded video", std::move(onReward)); }
    static Reward reward() { return {"coins", 10.0}; }
};

class AppOpenAd : public FullScreenAd {
public:
    using FullScreenAd::FullScreenAd;
    void show() { present("Test app-open ad", {}); }
};

}  // namespace engine::ads
