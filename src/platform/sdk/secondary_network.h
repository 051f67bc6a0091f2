#pragma once
// The simulated secondary ad network: initialised once by game id (with a test-mode flag), then
// placements loaded and shown by id. Results go to listeners, at frame boundaries. A listener is
// held weakly: one that is gone by the time its callback is due misses it.
#include <memory>
#include <set>
#include <string>

#include "ad_types.h"

namespace engine::ads {

class AdsSdk;

class SecondaryInitListener {
public:
    virtual ~SecondaryInitListener() = default;
    virtual void OnInitializationComplete() {}
    virtual void OnInitializationFailed(int /*error*/, const std::string& /*message*/) {}
};

class SecondaryLoadListener {
public:
    virtual ~SecondaryLoadListener() = default;
    virtual void OnSecondaryAdLoaded(const std::string& /*placementId*/) {}
    virtual void OnSecondaryAdFailedToLoad(const std::string& /*placementId*/, int /*error*/, const std::string& /*message*/) {}
};

class SecondaryShowListener {
public:
    virtual ~SecondaryShowListener() = default;
    virtual void OnSecondaryShowFailure(const std::string& /*placementId*/, int /*error*/, const std::string& /*message*/) {}
    virtual void OnSecondaryShowStart(const std::string& /*placementId*/) {}
    virtual void OnSecondaryShowClick(const std::string& /*placementId*/) {}
    virtual void OnSecondaryShowComplete(const std::string& /*placementId*/, ShowCompletionState /*state*/) {}
};

class SecondaryNetwork {
public:
    explicit SecondaryNetwork(AdsSdk& sdk) : mSdk(sdk) {}

    bool isInitialized() const { return mInitialized; }
    bool testMode() const { return mTestMode; }
    const std::string& gameId() const { return mGameId; }
    void initialize(const std::string& gameId, bool testMode, std::weak_ptr<SecondaryInitListener> listener);
    void load(const std::string& placementId, std::weak_ptr<SecondaryLoadListener> listener);
    void show(const std::string& placementId, std::weak_ptr<SecondaryShowListener> listener);
    bool isLoaded(const std::string& placementId) const { return mLoaded.count(placementId) > 0; }
    int loadsAsked() const { return mLoadsAsked; }
    int showsAsked() const { return mShowsAsked; }

private:
    void send(const std::string& placementId, std::weak_ptr<SecondaryLoadListener> listener);

    AdsSdk& mSdk;
    bool mInitialized = false;
    bool mInitializing = false;
    bool mTestMode = false;
    std::string mGameId;
    std::set<std::string> mLoaded;
    int mLoadsAsked = 0;
    int mShowsAsked = 0;
    std::shared_ptr<SecondaryInitListener> mStarting;  // a device's start, while it runs
};

}  // namespace engine::ads
