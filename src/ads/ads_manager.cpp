/*
 * Keeps one live ad manager per runtime and drives two ad networks through it: banners, two kinds
 * of interstitial and a secondary network for video and rewarded placements. Start claims the live
 * slot, fills in the ids, then asks for the first loads, whose results come back later through
 * callbacks. Those callbacks hold the manager through a Ref and test it before use. Each
 * interstitial slot has its own load counter and retry state, so late results and stale retries
 * can be told apart from current ones. Showing an interstitial asks for the next one straight
 * away.
 */
#include "ads/ads_manager.h"

#include "platform/core/log.h"
#include "platform/object/scene_object.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/services.h"
#include "platform/scene/scene.h"
#include "platform/sdk/ads_sdk.h"

namespace game {

namespace ads = engine::ads;

// Forwards the secondary network's callbacks to the manager. The network holds it weakly, so a
// callback due after the manager has gone finds nobody.
class AdsManager::SecondaryListener final : public ads::SecondaryInitListener,
                                            public ads::SecondaryLoadListener,
                                            public ads::SecondaryShowListener {
public:
    explicit SecondaryListener(AdsManager& manager) : mManager(&manager) {}
    void OnInitializationComplete() override {
        if (auto* m = mManager.get()) m->OnInitializationComplete();
    }
    void OnInitializationFailed(int error, const std::string& message) override {
        if (auto* m = mManager.get()) m->OnInitializationFailed(error, message);
    }
    void OnSecondaryAdLoaded(const std::string& id) override {
        if (auto* m = mManager.get()) m->OnSecondaryAdLoaded(id);
    }
    void OnSecondaryAdFailedToLoad(const std::string& id, int error, const std::string& message) override {
        if (auto* m = mManager.get()) m->OnSecondaryAdFailedToLoad(id, error, message);
    }
    void OnSecondaryShowFailure(const std::string& id, int error, const std::string& message) override {
        if (auto* m = mManager.get()) m->OnSecondaryShowFailure(id, error, message);
    }
    void OnSecondaryShowStart(const std::string& id) override {
        if (auto* m = mManager.get()) m->OnSecondaryShowStart(id);
    }
    void OnSecondaryShowClick(const std::string& id) override {
        if (auto* m = mManager.get()) m->OnSecondaryShowClick(id);
    }
    void OnSecondaryShowComplete(const std::string& id, ads::ShowCompletionState state) override {
        if (auto* m = mManager.get()) m->OnSecondaryShowComplete(id, state);
    }

private:
    // Tested on every callback before forwarding, since the callback may outlive the manager.
    engine::Ref<AdsManager> mManager;
};

AdsManager::AdsManager() = default;
AdsManager::~AdsManager() = default;

// The reference is to the slot itself, kept in the runtime's run state, so Start can assign
// through it and two runtimes do not share a manager.
engine::Ref<AdsManager>& AdsManager::instance(engine::Runtime& runtime) { return runtime.runState().get<AdsManagerInstance>().live; }

// True means a live manager received the request, not that an ad was shown: the request may still
// find nothing loaded. False means no manager has claimed the slot or it has gone.
bool AdsManager::ask(engine::Runtime& runtime, void (AdsManager::*request)()) {
    AdsManager* live = instance(runtime).get();
    if (!live) return false;
    (live->*request)();
    return true;
}

// Precondition: services().ads is set. Start returns before its first use when it is null, and
// loadInterstitial, loadSecondary and showSecondary test it themselves; a new entry point that can
// run without networks needs the same test.
ads::AdsSdk& AdsManager::sdk() const { return *services().ads; }

void AdsManager::traceRequest(const std::string& what) { runtime().log().debug("ad request: " + what); }

// Must run before any banner or load is created, because those read the ids and isTestMode.
void AdsManager::takeConfiguredIds() {
    const std::pair<const char*, std::string*> ids[] = {
        {"largeBannerId", &largeBannerId},
        {"smallBannerId", &smallBannerId},
        {"interstitialId", &interstitialId},
        {"staticinterstitialId", &staticinterstitialId},
        {"rewardAdId", &rewardAdId},
        {"secondaryGameID", &secondaryGameID},
        {"secondaryVideoPlacement", &secondaryVideoPlacement},
        {"secondaryRewardedPlacement", &secondaryRewardedPlacement},
    };
    for (const auto& [name, field] : ids) {
        // An id already set on the component wins; the configured value fills empty ones only.
        if (field->empty()) *field = sdk().configured(name);
    }
    // Either side can turn test mode on, and neither can turn it off for the other.
    isTestMode = isTestMode || sdk().testMode();
    sdk().primary().setStaticInterstitialUnit(staticinterstitialId);
}

void AdsManager::Start() {
    engine::Ref<AdsManager>& instance = AdsManager::instance(runtime());
    if (AdsManager* live = instance.get(); live && live != this) {
        // A copy from a later scene: the first instance keeps the banners, interstitials and callbacks.
        gameObject().scene().destroy(gameObject());
        return;
    }
    // Claimed before the check for networks, so without them ask still finds a manager and returns
    // true, while the banner calls find null views and the loads return early.
    instance = this;
    runtime().keepAcrossLoads(gameObject());
    if (!services().ads) {
        runtime().log().error("AdsManager: this host has no ad networks; every ad request is ignored");
        return;
    }
    takeConfiguredIds();
    // Must exist before Initialize and the secondary loads and shows below, which all hand it to
    // the network.
    mSecondaryListener = std::make_shared<SecondaryListener>(*this);
    engine::Ref<AdsManager> self(this);

    // Nothing here waits for anything else: each result comes back later through its callback.
    sdk().consent().update(ads::ConsentRequestParameters{false}, [self](std::optional<ads::AdError> error) {
        if (self) self->OnConsentInfoUpdated(error);
    });
    sdk().primary().initialize([] {});
    CreateLargeBannerView();
    CreateSmallBannerView();
    LoadInterstitialAd();
    LoadInterstitialStaticAd();
    LoadRewardedAd();
    Initialize();
}

// --- banners ---

void AdsManager::createBanner(std::shared_ptr<ads::BannerView>& view, const std::string& id, bool large) {
    // The old banner is taken down explicitly before its pointer is replaced, so calling this
    // again does not leave two in the same corner.
    if (view) view->destroy();
    const std::string& unit = isTestMode ? ads::PrimaryNetwork::testUnit(ads::AdFormat::Banner) : id;
    view = large ? sdk().primary().createBanner(unit, ads::AdSize::mediumRectangle(), ads::AdPosition::BottomRight)
                 : sdk().primary().createBanner(unit, ads::AdSize::banner(), ads::AdPosition::TopRight);
    runtime().log().info("Loading banner ad.");
    view->loadAd(ads::AdRequest{});
    // Loaded hidden: a banner shows only when a screen asks for it.
    view->hide();
}

void AdsManager::CreateLargeBannerView() { createBanner(largeBannerView, largeBannerId, true); }
void AdsManager::CreateSmallBannerView() { createBanner(smallBannerView, smallBannerId, false); }

void AdsManager::ShowSmallBanner() {
    traceRequest("ShowSmallBanner");
    // The view is null until Start has created it, and stays null on a host without networks; the
    // request is then traced and dropped.
    if (smallBannerView) smallBannerView->show();
}
void AdsManager::HideSmallBanner() {
    traceRequest("HideSmallBanner");
    if (smallBannerView) smallBannerView->hide();
}
void AdsManager::ShowLargeBanner() {
    traceRequest("ShowLargeBanner");
    if (largeBannerView) largeBannerView->show();
}
void AdsManager::HideLargeBanner() {
    traceRequest("HideLargeBanner");
    if (largeBannerView) largeBannerView->hide();
}

// --- interstitials ---

void AdsManager::loadInterstitial(Slot slot) {
    if (!services().ads) return;
    const ads::AdRequest request;
    std::shared_ptr<ads::InterstitialAd>& handle = slot == Slot::Regular ? interstitial : staticinterstitial;
    // From here until a load succeeds the slot is empty, so a show request in between reports that
    // the ad is not ready.
    if (handle) {
        handle->destroy();
        handle.reset();
    }
    const std::string& unit = isTestMode              ? ads::PrimaryNetwork::testUnit(ads::AdFormat::Interstitial)
                              : slot == Slot::Regular ? interstitialId
                                                      : staticinterstitialId;
    // Numbers this load so its callback can tell whether it is still the latest. If loads 5 and 6
    // are asked for in a row, the result of 5 finds the counter at 6 and its ad is destroyed,
    // whichever arrives first; 6 is kept.
    const unsigned load = ++mLoads[static_cast<int>(slot)];
    engine::Ref<AdsManager> self(this);
    sdk().primary().loadInterstitial(
        unit, request, [self, slot, load](std::shared_ptr<ads::InterstitialAd> ad, std::optional<ads::AdError> error) {
            if (!self) return;
            engine::Log& log = self->runtime().log();
            if (load != self->mLoads[static_cast<int>(slot)]) {
                // A newer load of this interstitial was asked for since: its result is the one kept.
                log.info("Ignored the result of an interstitial load that a newer load replaced.");
                if (ad) ad->destroy();
                return;
            }
            // Either sign of failure counts: no ad, or an error alongside one. The message has an
            // empty reason when no error was given.
            if (!ad || error) {
                log.error("interstitial ad failed to load an ad with error : " + (error ? error->toString() : std::string()));
                self->scheduleRetry(self->mInterstitialRetries[static_cast<int>(slot)],
                                    slot == Slot::Regular ? "interstitial" : "static interstitial", [self, slot, load] {
                                        // A posted retry is not cancelled, so it checks the number
                                        // again when it fires: if another load of this slot was
                                        // asked for during the wait, the retry does nothing.
                                        if (self && load == self->mLoads[static_cast<int>(slot)]) self->loadInterstitial(slot);
                                    });
                return;
            }
            self->mInterstitialRetries[static_cast<int>(slot)].succeeded();
            log.info("Interstitial ad loaded with response : " + ad->responseInfo());
            (slot == Slot::Regular ? self->interstitial : self->staticinterstitial) = ad;
            // A regular interstitial also prompts a load of the secondary video, the fallback
            // ShowInterstitialEither turns to when the primary has nothing to show.
            if (slot == Slot::Regular) self->loadSecondary(self->secondaryVideoPlacement);
        });
}

void AdsManager::showInterstitial(Slot slot) {
    std::shared_ptr<ads::InterstitialAd>& handle = slot == Slot::Regular ? interstitial : staticinterstitial;
    if (!handle || !handle->canShowAd()) {
        runtime().log().error("Interstitial ad is not ready yet.");
        return;
    }
    runtime().log().info("Showing interstitial ad.");
    handle->show();
    loadInterstitial(slot);
}

void AdsManager::ShowInterstitialAd() {
    traceRequest("ShowInterstitialAd");
    showInterstitial(Slot::Regular);
}

void AdsManager::ShowStaticInterstitialAd() {
    traceRequest("ShowStaticInterstitialAd");
    showInterstitial(Slot::Static);
}

// Tries the primary interstitial, then the secondary video. With neither ready nothing is shown,
// and both are asked to load for a later request.
void AdsManager::ShowInterstitialEither() {
    traceRequest("ShowInterstitialEither");
    if (interstitial && interstitial->canShowAd()) {
        runtime().log().info("Showing interstitial ad.");
        interstitial->show();
        LoadInterstitialAd();
    } else if (isSecondaryVideoReady) {
        showSecondary(secondaryVideoPlacement);
        loadSecondary(secondaryVideoPlacement);
    } else {
        LoadInterstitialAd();
        loadSecondary(secondaryVideoPlacement);
    }
}

// Each call takes the next delay from the slot's own retry state. The log drops the fraction, so
// 2.5 s is logged as 2, but the post waits the full delay.
void AdsManager::scheduleRetry(LoadRetry& retry, const char* what, std::function<void()> again) {
    const double delay = retry.nextDelay();
    runtime().log().debug(std::string("ad load retry: the ") + what + " in " + std::to_string(static_cast<int>(delay)) + " s");
    sdk().post(delay, std::move(again));
}

// --- the secondary network ---

void AdsManager::Initialize() {
    // Skipped once the network is initialized, so a repeated call does no harm. The game id and
    // test mode are handed over here and must be settled by then.
    if (!sdk().secondary().isInitialized()) sdk().secondary().initialize(secondaryGameID, isTestMode, mSecondaryListener);
}

void AdsManager::loadSecondary(const std::string& placementId) {
    // One listener serves both placements; OnSecondaryAdLoaded and OnSecondaryShowComplete tell
    // them apart by the id passed back.
    if (services().ads) sdk().secondary().load(placementId, mSecondaryListener);
}

void AdsManager::showSecondary(const std::string& placementId) {
    if (services().ads) sdk().secondary().show(placementId, mSecondaryListener);
}

void AdsManager::ShowSecondaryInterstitial() {
    traceRequest("ShowSecondaryInterstitial");
    if (!isSecondaryVideoReady) return;
    showSecondary(secondaryVideoPlacement);
    loadSecondary(secondaryVideoPlacement);
}

void AdsManager::OnSecondaryAdLoaded(const std::string& placementId) {
    // The flags are only ever set: the placements are loaded again after every show.
    if (placementId == secondaryRewardedPlacement)
        isSecondaryRewardedReady = true;
    else if (placementId == secondaryVideoPlacement)
        isSecondaryVideoReady = true;
}

// The reward is given only for the rewarded placement and only when the show ran to completion.
// The video placement needs nothing here, because the methods that show it ask for the next load
// themselves.
void AdsManager::OnSecondaryShowComplete(const std::string& placementId, ads::ShowCompletionState state) {
    if (placementId == secondaryRewardedPlacement && state == ads::ShowCompletionState::Completed) {
        GiveReward();
        loadSecondary(secondaryRewardedPlacement);
    }
}

}  // namespace game
