#pragma once
// The simulated ad networks and consent SDK, as one service (services.ads): the primary network,
// the secondary network, the consent SDK, what they put on the screen, and the behaviour that
// decides what they do. Their callbacks wait in one queue that runs at the end of every frame on
// the main thread (the runtime's end-of-frame hook), never inside the call that caused them.
//
// data/config/ads.json holds the configuration: the ad unit ids, the secondary game and placement
// ids and the app-open keyword under "ids", "testMode", and the starting behaviour under
// "behaviour" (ad_behaviour.h). The game reads the ids through `configured`.
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ad_behaviour.h"
#include "ad_queue.h"
#include "ad_screen.h"
#include "consent_sdk.h"
#include "device_ads.h"
#include "platform/runtime/runtime_hooks.h"
#include "primary_network.h"
#include "secondary_network.h"

namespace engine {
class Log;
}

namespace engine::ads {

class DeviceAdRouter;

class AdsSdk : public RuntimeHooks {
public:
    explicit AdsSdk(Log& log);
    ~AdsSdk() override;
    AdsSdk(const AdsSdk&) = delete;
    AdsSdk& operator=(const AdsSdk&) = delete;

    // Reads ads.json; returns the problems (a missing file is none: the defaults stand).
    std::vector<std::string> loadConfig(const std::filesystem::path& file);
    // A configured id by name ("largeBannerId", "secondaryGameID", ...); empty when none.
    const std::string& configured(const std::string& name) const;
    void setConfigured(const std::string& name, std::string value) { mIds[name] = std::move(value); }
    bool testMode() const { return mTestMode; }
    void setTestMode(bool on) { mTestMode = on; }

    AdBehaviour& behaviour() { return mBehaviour; }
    const AdBehaviour& behaviour() const { return mBehaviour; }
    // One setting by name and value, as the console and the command line give it; the problem in
    // words, or nothing when it was applied.
    std::optional<std::string> set(const std::string& setting, const std::string& value);

    PrimaryNetwork& primary() { return mPrimary; }
    SecondaryNetwork& secondary() { return mSecondary; }
    ConsentSdk& consent() { return mConsent; }
    AdScreen& screen() { return mScreen; }
    Log& log() { return mLog; }

    // The device's own networks and consent SDK (device_ads.h, on Android): the calls go to them
    // from now on. None (the desktop and tests): the simulated networks answer.
    void setDevice(std::unique_ptr<DeviceAds> device);
    DeviceAdRouter* device() { return mDevice.get(); }

    // Seconds of real time; the host points this at the runtime's unscaled clock.
    void setClock(std::function<double()> clock) { mClock = std::move(clock); }
    double now() const { return mClock ? mClock() : 0.0; }
    // Queues a callback for the first frame boundary `delay` seconds from now.
    void post(double delay, std::function<void()> callback) { mQueue.post(now() + delay, std::move(callback)); }
    std::size_t pendingCallbacks() const { return mQueue.size(); }

    // The frame boundary: the screen's timers, then the callbacks that are due.
    void onFrameEnd() override;

    // The frequency cap: full-screen ads tell when they close; an interstitial may show once the
    // behaviour's interval has passed since.
    void noteFullScreenClosed() { mLastFullScreenClose = now(); }
    bool interstitialCapped() const;

private:
    Log& mLog;
    AdBehaviour mBehaviour;
    std::map<std::string, std::string> mIds;
    bool mTestMode = false;
    std::function<double()> mClock;
    AdQueue mQueue;
    std::optional<double> mLastFullScreenClose;
    AdScreen mScreen;
    PrimaryNetwork mPrimary;
    SecondaryNetwork mSecondary;
    ConsentSdk mConsent;
    std::unique_ptr<DeviceAdRouter> mDevice;  // last: it goes first, while the networks are still there
};

}  // namespace engine::ads
