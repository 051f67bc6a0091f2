#pragma once
// The simulated primary ad network: initialisation, banner views, and interstitials, rewarded
// videos and app-open ads loaded by ad unit. Load callbacks receive the ad or an error (no fill, or
// a failed load, as the behaviour says) after the configured latency. A load asked for before the
// consent SDK has settled goes out once it has (consent_sdk.h).
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ad_types.h"
#include "banner_view.h"
#include "full_screen_ad.h"

namespace engine::ads {

class AdsSdk;

class PrimaryNetwork {
public:
    template <class Ad>
    using LoadCallback = std::function<void(std::shared_ptr<Ad> ad, std::optional<AdError> error)>;

    explicit PrimaryNetwork(AdsSdk& sdk) : mSdk(sdk) {}

    // The network's public test units, one per format; both interstitials share one.
    static const std::string& testUnit(AdFormat format);

    void initialize(std::function<void()> onComplete);
    bool initialized() const { return mInitialized; }

    std::shared_ptr<BannerView> createBanner(const std::string& unit, AdSize size, AdPosition position);
    void loadInterstitial(const std::string& unit, const AdRequest& request, LoadCallback<InterstitialAd> callback);
    void loadRewarded(const std::string& unit, const AdRequest& request, LoadCallback<RewardedAd> callback);
    void loadAppOpen(const std::string& unit, ScreenOrientation orientation, const AdRequest& request, LoadCallback<AppOpenAd> callback);

    // The unit configured for the static interstitial: its loads follow the `static` settings.
    void setStaticInterstitialUnit(std::string unit) { mStaticUnit = std::move(unit); }
    // The last request a load carried (tests look at the keywords).
    const AdRequest& lastRequest() const { return mLastRequest; }

private:
    template <class Ad>
    void load(AdFormat format, const std::string& unit, const AdRequest& request, LoadCallback<Ad> callback);
    template <class Ad>
    void send(AdFormat format, const std::string& unit, AdRequest request, LoadCallback<Ad> callback);

    AdsSdk& mSdk;
    bool mInitialized = false;
    std::string mStaticUnit;
    AdRequest mLastRequest;
};

}  // namespace engine::ads
