/*
 * Pairs requests to the device with the callbacks, ads and listeners that its later reports belong
 * to. The request methods store who is waiting, by format and unit, by placement or in a plain
 * queue, and then call the device. Coming back, report() fills the inbox, deliver() empties it,
 * and dispatch() sorts the reports by kind into the full-screen, secondary and consent handlers.
 * The mutex guards the inbox alone; the other containers belong to the thread that calls
 * deliver().
 */
#include "device_ad_router.h"

#include <string>

#include "platform/core/check.h"

namespace engine::ads {

namespace {

// Takes the first waiting callback of a queue, if any.
template <class Callback>
Callback takeFirst(std::vector<Callback>& waiting) {
    // An empty queue gives an empty callback or, for listeners, a weak pointer that locks to null,
    // so callers need only test the result.
    if (waiting.empty()) return {};
    Callback first = std::move(waiting.front());
    // Removed before the caller runs it, so a callback may queue a new request on the same vector.
    waiting.erase(waiting.begin());
    return first;
}

std::string describe(const DeviceReport& r) { return std::string(formatName(r.format)) + " '" + r.unit + "'"; }

AdError errorOf(const DeviceReport& r) { return r.error.value_or(AdError{0, "device", "The network gave no reason."}); }

}  // namespace

DeviceAdRouter::DeviceAdRouter(std::unique_ptr<DeviceAds> device) : mDevice(std::move(device)) {
    mDevice->connect([this](DeviceReport r) { report(std::move(r)); });
}

// The reporter captures `this`, so it is disconnected while the device still exists; a later
// report would otherwise reach a destroyed router.
DeviceAdRouter::~DeviceAdRouter() { mDevice->connect({}); }

void DeviceAdRouter::initialize(std::function<void()> onComplete) {
    mInitialized.push_back(std::move(onComplete));
    mDevice->initialize();
}

void DeviceAdRouter::createBanner(const std::shared_ptr<BannerView>& banner) {
    mBanners[banner->unit()] = banner;
    mDevice->createBanner(banner->unit(), banner->size(), banner->position());
}

void DeviceAdRouter::load(AdFormat format, const std::string& unit, const AdRequest& request, LoadDone done) {
    // Loads of the same format and unit are answered in the order they were asked for: with two
    // waiting, the first report completes the first.
    mLoads[{format, unit}].push_back(std::move(done));
    mDevice->load(format, unit, request);
}

void DeviceAdRouter::show(const std::shared_ptr<FullScreenAd>& ad, std::function<void(const Reward&)> reward) {
    // One show is tracked per format and unit, and a new one replaces the old entry. The reward
    // sits beside the weak ad pointer, so it can be granted after the ad is gone.
    mShowing[{ad->format(), ad->unit()}] = Showing{ad, std::move(reward)};
    mDevice->show(ad->format(), ad->unit());
}

void DeviceAdRouter::initializeSecondary(const std::string& gameId, bool testMode, std::weak_ptr<SecondaryInitListener> listener) {
    mSecondaryInit.push_back(std::move(listener));
    mDevice->initializeSecondary(gameId, testMode);
}

void DeviceAdRouter::loadSecondary(const std::string& placementId, std::weak_ptr<SecondaryLoadListener> listener) {
    mSecondaryLoads[placementId].push_back(std::move(listener));
    mDevice->loadSecondary(placementId);
}

void DeviceAdRouter::showSecondary(const std::string& placementId, std::weak_ptr<SecondaryShowListener> listener) {
    mSecondaryShows[placementId] = std::move(listener);
    mDevice->showSecondary(placementId);
}

void DeviceAdRouter::updateConsent(const ConsentRequestParameters& parameters, ConsentSdk::Done done) {
    mConsentUpdates.push_back(std::move(done));
    mDevice->updateConsent(parameters.tagForUnderAgeOfConsent);
}

void DeviceAdRouter::loadAndShowConsentIfRequired(ConsentSdk::Done onDismissed) {
    mConsentDismissals.push_back(std::move(onDismissed));
    mDevice->loadAndShowConsentIfRequired();
}

void DeviceAdRouter::loadConsentForm(std::function<void(std::optional<AdError>)> done) {
    mConsentForms.push_back(std::move(done));
    mDevice->loadConsentForm();
}

void DeviceAdRouter::showConsentForm(ConsentSdk::Done onDismissed) {
    // Shares its queue with loadAndShowConsentIfRequired(), since both end in a
    // ConsentFormDismissed report.
    mConsentDismissals.push_back(std::move(onDismissed));
    mDevice->showConsentForm();
}

void DeviceAdRouter::report(DeviceReport report) {
    std::lock_guard lock(mInboxMutex);
    mInbox.push_back(std::move(report));
}

void DeviceAdRouter::deliver() {
    std::vector<DeviceReport> reports;
    {
        std::lock_guard lock(mInboxMutex);
        // Swapping frees the lock before dispatch: a callback may make the device report on this
        // same thread, which would deadlock on a held mutex. Reports that arrive meanwhile wait
        // for the next call.
        reports.swap(mInbox);
    }
    for (DeviceReport& r : reports) dispatch(r);
}

void DeviceAdRouter::dispatch(DeviceReport& r) {
    using Kind = DeviceReport::Kind;
    switch (r.kind) {
    case Kind::Initialized:
        // One report completes every waiting initialisation. The list is taken out first, so a
        // callback that initialises again does not change the one being walked.
        for (auto& done : std::exchange(mInitialized, {})) {
            if (done) done();
        }
        return;
    case Kind::Loaded:
    case Kind::FailedToLoad:
        if (r.format == AdFormat::Banner) {
            if (auto banner = mBanners[r.unit].lock(); banner && !banner->destroyed()) banner->mLoaded = r.kind == Kind::Loaded;
        } else if (LoadDone done = takeFirst(mLoads[{r.format, r.unit}]);
                   ENGINE_CHECK_HOLDS(done, "the device answered a load of " + describe(r) + " that nothing waits for")) {
            // The kind decides, not the error field: Loaded passes no error even if one is set,
            // and FailedToLoad without one gets the default from errorOf().
            done(r.kind == Kind::Loaded ? std::nullopt : std::optional<AdError>(errorOf(r)));
        }
        return;
    case Kind::SecondaryInitialized:
    case Kind::SecondaryLoaded:
    case Kind::SecondaryShown:
    case Kind::SecondaryShowFailed:
    case Kind::SecondaryShowComplete: return dispatchSecondary(r);
    case Kind::ConsentUpdated:
    case Kind::ConsentFormLoaded:
    case Kind::ConsentFormDismissed: return dispatchConsent(r);
    default: return dispatchFullScreen(r);
    }
}

void DeviceAdRouter::dispatchFullScreen(DeviceReport& r) {
    using Kind = DeviceReport::Kind;
    // A reward is the rewarded video's, whatever format the report names.
    const Key key{r.kind == Kind::Rewarded ? AdFormat::Rewarded : r.format, r.unit};
    const auto it = mShowing.find(key);
    ENGINE_CHECK(it != mShowing.end(), "the device reported on " + describe(r) + ", which is not showing");
    if (r.kind == Kind::Rewarded) {
        // Taking the callback out of the entry means a repeated Rewarded report for the same show
        // grants nothing.
        if (auto reward = std::exchange(it->second.reward, {})) reward(r.reward);
        return;
    }
    // This shared pointer keeps the ad and its `events` alive while a handler runs, even if the
    // handler drops the last other reference.
    const std::shared_ptr<FullScreenAd> ad = it->second.ad.lock();
    if (!ad) return;
    const FullScreenEvents& events = ad->events;
    switch (r.kind) {
    case Kind::Shown:
        if (events.opened) events.opened();
        break;
    case Kind::Impression:
        if (events.impression) events.impression();
        break;
    case Kind::Clicked:
        if (events.clicked) events.clicked();
        break;
    case Kind::Paid:
        if (events.paid) events.paid(r.value);
        break;
    case Kind::FailedToShow:
    case Kind::Closed:
        // A rewarded video's reward may still follow its close; any other show ends here.
        if (key.first != AdFormat::Rewarded || r.kind == Kind::FailedToShow) mShowing.erase(it);
        // Uses `key` because `it` may just have been erased. The release precedes the handlers, so
        // a load that a close handler starts for the same unit reaches the device after it.
        mDevice->release(key.first, key.second);
        if (r.kind == Kind::Closed && events.closed) events.closed();
        if (r.kind == Kind::FailedToShow && events.failedToOpen) events.failedToOpen(errorOf(r));
        break;
    default: break;
    }
}

void DeviceAdRouter::dispatchSecondary(DeviceReport& r) {
    using Kind = DeviceReport::Kind;
    switch (r.kind) {
    case Kind::SecondaryInitialized:
        for (auto& weak : std::exchange(mSecondaryInit, {})) {
            auto l = weak.lock();
            if (!l) continue;
            if (r.error)
                l->OnInitializationFailed(r.error->code, r.error->message);
            else
                l->OnInitializationComplete();
        }
        break;
    case Kind::SecondaryLoaded:
        // The oldest entry is removed even when its listener has expired, so later reports still
        // pair with their own loads.
        if (auto l = takeFirst(mSecondaryLoads[r.unit]).lock()) {
            if (r.error)
                l->OnSecondaryAdFailedToLoad(r.unit, r.error->code, r.error->message);
            else
                l->OnSecondaryAdLoaded(r.unit);
        }
        break;
    case Kind::SecondaryShown:
        if (auto l = mSecondaryShows[r.unit].lock()) l->OnSecondaryShowStart(r.unit);
        break;
    case Kind::SecondaryShowFailed:
    case Kind::SecondaryShowComplete:
        if (auto l = mSecondaryShows[r.unit].lock()) {
            if (r.kind == Kind::SecondaryShowFailed)
                l->OnSecondaryShowFailure(r.unit, errorOf(r).code, errorOf(r).message);
            else
                l->OnSecondaryShowComplete(r.unit, r.completion);
        }
        mSecondaryShows.erase(r.unit);
        break;
    default: break;
    }
}

// Each report answers the oldest callback waiting for its kind. The error is passed on as
// reported, without a default, because an empty one means success.
void DeviceAdRouter::dispatchConsent(DeviceReport& r) {
    using Kind = DeviceReport::Kind;
    if (r.kind == Kind::ConsentUpdated) {
        if (auto done = takeFirst(mConsentUpdates)) done(r.error);
    } else if (r.kind == Kind::ConsentFormLoaded) {
        if (auto done = takeFirst(mConsentForms)) done(r.error);
    } else if (auto done = takeFirst(mConsentDismissals)) {
        done(r.error);
    }
}

}  // namespace engine::ads
