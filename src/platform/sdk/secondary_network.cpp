/*
 * Starts a simulated ad network, loads placements and shows them, handing the work to the device
 * router when the SDK has one. On the simulated path each outcome goes through the SDK's post
 * queue, and the listener is locked only when its callback runs. A load first passes the consent
 * gate, then send() picks the outcome and records a filled placement in mLoaded. A show needs that
 * record and uses it up, so every simulated show needs a load of its own before it.
 */
#include "secondary_network.h"

#include "ads_sdk.h"
#include "device_ad_router.h"
#include "platform/core/log.h"

namespace engine::ads {

void SecondaryNetwork::initialize(const std::string& gameId, bool testMode, std::weak_ptr<SecondaryInitListener> listener) {
    // A call during a start or after a successful one is dropped whole: its listener hears nothing
    // and the first game id stays. A failed start clears both flags, so it can be tried again.
    if (mInitialized || mInitializing) return;
    mInitializing = true;
    mGameId = gameId;
    mTestMode = testMode;
    mSdk.log().debug("ads: secondary network starting, game " + gameId + (testMode ? " (test mode)" : ""));
    if (DeviceAdRouter* device = mSdk.device()) {
        struct Starting : SecondaryInitListener {  // keeps the network's own state, then tells the game
            SecondaryNetwork* network;
            std::weak_ptr<SecondaryInitListener> game;
            void OnInitializationComplete() override { done(true, 0, {}); }
            void OnInitializationFailed(int error, const std::string& message) override { done(false, error, message); }
            void done(bool ok, int error, const std::string& message) {
                // The flags change before the game's listener is called, so a listener that asks
                // isInitialized() gets the new state, and they change even when that listener is
                // gone.
                network->mInitializing = false;
                network->mInitialized = ok;
                if (auto l = game.lock()) ok ? l->OnInitializationComplete() : l->OnInitializationFailed(error, message);
            }
        };
        auto starting = std::make_shared<Starting>();
        starting->network = this;
        starting->game = listener;
        // The local pointer ends with this call; the member keeps the listener alive until the
        // device answers.
        mStarting = starting;
        return device->initializeSecondary(gameId, testMode, starting);
    }
    mSdk.post(mSdk.behaviour().latency, [this, listener, failed = gameId.empty()] {
        mInitializing = false;
        mInitialized = !failed;
        auto l = listener.lock();
        if (!l) return;
        if (failed)
            l->OnInitializationFailed(1, "The game id is empty.");
        else
            l->OnInitializationComplete();
    });
}

void SecondaryNetwork::load(const std::string& placementId, std::weak_ptr<SecondaryLoadListener> listener) {
    ++mLoadsAsked;
    // The request goes out once the consent SDK has settled (consent_sdk.h).
    mSdk.consent().whenAdsMayBeRequested([this, placementId, listener] { send(placementId, listener); });
}

void SecondaryNetwork::send(const std::string& placementId, std::weak_ptr<SecondaryLoadListener> listener) {
    if (DeviceAdRouter* device = mSdk.device()) return device->loadSecondary(placementId, std::move(listener));
    const AdBehaviour& b = mSdk.behaviour();
    int error = 0;
    std::string message;
    // The outcome is picked now and delivered after the latency. A forced failure wins over a
    // missing fill: with both set, the listener gets error 2, not 3.
    if (b.failsLoad(AdFormat::Secondary))
        error = 2, message = "The simulated network failed the load.";
    else if (!b.fills(AdFormat::Secondary))
        error = 3, message = "No fill.";
    // Mutable because the lambda may still change its own copies of error and message: whether the
    // network has started is judged on delivery, and only for a load that would otherwise succeed.
    mSdk.post(b.latency, [this, placementId, listener, error, message]() mutable {
        // A load asked for while the network starts waits for it; one before any start fails.
        if (error == 0 && !mInitialized) error = 1, message = "The network is not initialised.";
        // Recorded before the listener is looked up, so the placement counts as loaded even if
        // nobody is left to hear it.
        if (error == 0) mLoaded.insert(placementId);
        auto l = listener.lock();
        if (!l) return;
        if (error == 0)
            l->OnSecondaryAdLoaded(placementId);
        else
            l->OnSecondaryAdFailedToLoad(placementId, error, message);
    });
}

void SecondaryNetwork::show(const std::string& placementId, std::weak_ptr<SecondaryShowListener> listener) {
    ++mShowsAsked;
    if (DeviceAdRouter* device = mSdk.device()) return device->showSecondary(placementId, std::move(listener));
    // Posted with no delay rather than called directly, so the listener is not entered from inside
    // show().
    auto failure = [this, placementId, listener](int error, std::string message) {
        mSdk.post(0.0, [placementId, listener, error, message] {
            if (auto l = listener.lock()) l->OnSecondaryShowFailure(placementId, error, message);
        });
    };
    // The first check that fails names the error: an unloaded placement during the frequency cap
    // reports 1, not 3. All three return before the erase below, so a loaded placement refused
    // here can be shown later.
    if (!mLoaded.count(placementId)) return failure(1, "The placement " + placementId + " is not loaded.");
    if (mSdk.behaviour().failsShow(AdFormat::Secondary)) return failure(2, "The simulated network failed to show.");
    if (mSdk.interstitialCapped()) return failure(3, "Too soon after the last full-screen ad (frequency cap).");
    ShownAd shown;
    shown.kind = ShownKind::Secondary;
    shown.title = "Test video (secondary network)";
    shown.unit = placementId;
    shown.countdown = mSdk.behaviour().closeSeconds;
    // The callbacks capture this reference, which binds to the AdsSdk object itself, not to the
    // local name, so it holds after show() returns.
    AdsSdk& sdk = mSdk;
    shown.onClicked = [&sdk, placementId, listener] {
        sdk.post(0.0, [placementId, listener] {
            if (auto l = listener.lock()) l->OnSecondaryShowClick(placementId);
        });
    };
    shown.onClosed = [&sdk, placementId, listener](Closing) {
        sdk.noteFullScreenClosed();
        // Read at the moment of closing, not in the posted callback, when the screen may have
        // moved on. Closing before the countdown ends gives Skipped, after it Completed.
        const auto state = sdk.screen().countdownDone() ? ShowCompletionState::Completed : ShowCompletionState::Skipped;
        sdk.post(0.0, [placementId, listener, state] {
            if (auto l = listener.lock()) l->OnSecondaryShowComplete(placementId, state);
        });
    };
    shown.onOpened = [&sdk, placementId, listener] {
        sdk.post(0.0, [placementId, listener] {
            if (auto l = listener.lock()) l->OnSecondaryShowStart(placementId);
        });
    };
    mLoaded.erase(placementId);  // a placement's ad shows once
    mSdk.screen().open(std::move(shown), mSdk.now());
}

}  // namespace engine::ads
