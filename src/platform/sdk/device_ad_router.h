#pragma once
// Routes the SDK's calls to the device's ad networks and consent SDK (device_ads.h) and their
// reports back to the callbacks, ads and listeners waiting for them. Owned by AdsSdk while a device
// is installed; the networks' classes hand their calls to it instead of simulating them.
//
// Reports queue up from any thread and are dispatched by deliver(), which AdsSdk calls at every
// frame boundary on the main thread. A report nobody waits for (a second close, a load that was
// never asked for) is dropped.
#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "banner_view.h"
#include "consent_sdk.h"
#include "device_ads.h"
#include "full_screen_ad.h"
#include "secondary_network.h"

namespace engine::ads {

class DeviceAdRouter {
public:
    using LoadDone = std::function<void(std::optional<AdError> error)>;

    explicit DeviceAdRouter(std::unique_ptr<DeviceAds> device);
    ~DeviceAdRouter();
    DeviceAdRouter(const DeviceAdRouter&) = delete;
    DeviceAdRouter& operator=(const DeviceAdRouter&) = delete;

    DeviceAds& device() { return *mDevice; }

    void initialize(std::function<void()> onComplete);
    void createBanner(const std::shared_ptr<BannerView>& banner);
    void load(AdFormat format, const std::string& unit, const AdRequest& request, LoadDone done);
    void show(const std::shared_ptr<FullScreenAd>& ad, std::function<void(const Reward&)> reward);

    void initializeSecondary(const std::string& gameId, bool testMode, std::weak_ptr<SecondaryInitListener> listener);
    void loadSecondary(const std::string& placementId, std::weak_ptr<SecondaryLoadListener> listener);
    void showSecondary(const std::string& placementId, std::weak_ptr<SecondaryShowListener> listener);

    void updateConsent(const ConsentRequestParameters& parameters, ConsentSdk::Done done);
    void loadAndShowConsentIfRequired(ConsentSdk::Done onDismissed);
    void loadConsentForm(std::function<void(std::optional<AdError>)> done);
    void showConsentForm(ConsentSdk::Done onDismissed);

    // Thread-safe: queues a report for the next deliver().
    void report(DeviceReport report);
    // Main thread: dispatches the queued reports in the order they came.
    void deliver();

private:
    using Key = std::pair<AdFormat, std::string>;
    struct Showing {
        std::weak_ptr<FullScreenAd> ad;
        std::function<void(const Reward&)> reward;
    };

    void dispatch(DeviceReport& r);
    void dispatchFullScreen(DeviceReport& r);
    void dispatchSecondary(DeviceReport& r);
    void dispatchConsent(DeviceReport& r);

    std::unique_ptr<DeviceAds> mDevice;
    std::mutex mInboxMutex;
    std::vector<DeviceReport> mInbox;

    std::vector<std::function<void()>> mInitialized;
    std::map<std::string, std::weak_ptr<BannerView>> mBanners;
    std::map<Key, std::vector<LoadDone>> mLoads;
    std::map<Key, Showing> mShowing;
    std::vector<std::weak_ptr<SecondaryInitListener>> mSecondaryInit;
    std::map<std::string, std::vector<std::weak_ptr<SecondaryLoadListener>>> mSecondaryLoads;
    std::map<std::string, std::weak_ptr<SecondaryShowListener>> mSecondaryShows;
    std::vector<ConsentSdk::Done> mConsentUpdates;
    std::vector<std::function<void(std::optional<AdError>)>> mConsentForms;
    std::vector<ConsentSdk::Done> mConsentDismissals;
};

}  // namespace engine::ads
