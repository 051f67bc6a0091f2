#pragma once
// The ad networks and the consent SDK of the device the game runs on, where they are real: on
// Android the Java side's adapters behind AdsBridge and ConsentBridge (src/platform/android/). The
// calls are the ones the simulated networks answer on the desktop; AdsSdk::setDevice installs one,
// and from then on the SDK's calls go to it (DeviceAdRouter) instead of the simulation.
//
// A device reports what happened as DeviceReports, from whatever thread its SDKs use, through the
// reporter it is connected to; the reports reach the game's callbacks at the next frame boundary on
// the main thread, as the simulated networks' callbacks do.
#include <functional>
#include <optional>
#include <string>

#include "ad_types.h"

namespace engine::ads {

struct DeviceReport {
    enum class Kind {
        Initialized,
        Loaded,
        FailedToLoad,
        Shown,
        Impression,
        Clicked,
        FailedToShow,
        Closed,
        Rewarded,
        Paid,
        SecondaryInitialized,
        SecondaryLoaded,
        SecondaryShown,
        SecondaryShowFailed,
        SecondaryShowComplete,
        ConsentUpdated,
        ConsentFormLoaded,
        ConsentFormDismissed,
    };
    Kind kind = Kind::Initialized;
    AdFormat format = AdFormat::Interstitial;  // Banner, Interstitial, Static, Rewarded or AppOpen
    std::string unit;                          // the ad unit, or the secondary network's placement id
    std::optional<AdError> error;              // a failure (and a secondary result that was not ok)
    Reward reward;
    AdValue value;
    ShowCompletionState completion = ShowCompletionState::Unknown;
};

class DeviceAds {
public:
    using Reporter = std::function<void(DeviceReport)>;
    virtual ~DeviceAds() = default;

    // Where the device's reports go from now on (callable from any thread); empty: nowhere.
    virtual void connect(Reporter reporter) = 0;

    virtual void initialize() = 0;
    virtual void createBanner(const std::string& unit, AdSize size, AdPosition position) = 0;
    virtual void loadBanner(const std::string& unit, const AdRequest& request) = 0;
    virtual void showBanner(const std::string& unit) = 0;
    virtual void hideBanner(const std::string& unit) = 0;
    virtual void destroyBanner(const std::string& unit) = 0;
    virtual void load(AdFormat format, const std::string& unit, const AdRequest& request) = 0;
    virtual void show(AdFormat format, const std::string& unit) = 0;
    virtual void release(AdFormat format, const std::string& unit) = 0;
    virtual std::string responseInfo(AdFormat format, const std::string& unit) = 0;

    virtual void initializeSecondary(const std::string& gameId, bool testMode) = 0;
    virtual void loadSecondary(const std::string& placementId) = 0;
    virtual void showSecondary(const std::string& placementId) = 0;

    virtual void updateConsent(bool underAgeOfConsent) = 0;
    virtual void loadAndShowConsentIfRequired() = 0;
    virtual bool consentFormAvailable() = 0;
    virtual void loadConsentForm() = 0;
    virtual void showConsentForm() = 0;
    virtual ConsentStatus consentStatus() = 0;
    virtual void resetConsent() = 0;
};

}  // namespace engine::ads
