#pragma once
// The ad manager: the one object screens and levels ask for banners, interstitials and rewarded
// videos, and the only way the game reaches the two ad networks and the consent SDK. There is a
// single instance for the whole run; it keeps itself across scene loads and a later copy removes
// itself at its start.
//
// A request never returns a result, never fails towards its caller and never makes it wait, so a
// screen's flow does not depend on whether an ad shows. What happens is written to the log. Every
// network callback arrives on the main thread at a frame boundary; one that belongs to an ad the
// manager has since released or replaced is ignored with a log line. A rewarded video's reward is
// paid by `type`, once per video shown, whether it comes before or after the video's close. A
// failed load of an interstitial or the rewarded video is tried again after a growing delay
// (load_retry.h), so a network error at start does not take them away for the session.
//
// Ad unit ids, the secondary game id and its placement ids are configuration: a scene may set
// them, and any it leaves empty are taken from data/config/ads.json when the manager starts.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ads/load_retry.h"
#include "platform/object/component.h"
#include "platform/object/handle.h"
#include "platform/sdk/ad_types.h"

namespace engine {
class Runtime;
}

namespace engine::ads {
class AdsSdk;
class BannerView;
class InterstitialAd;
class RewardedAd;
class ConsentForm;
}

namespace game {

// The reward type of the rewarded video that pays coins (the main menu's offer).
inline constexpr char kCoinRewardVideo[] = "Coin500";

class AdsManager;

// The single live ad manager of a run, kept on the runtime's run state.
struct AdsManagerInstance {
    engine::Ref<AdsManager> live;
};

class AdsManager : public engine::Component {
public:
    // The single live instance of this run: empty until the first instance starts, and once it is gone.
    static engine::Ref<AdsManager>& instance(engine::Runtime& runtime);

    // Asks the live instance for a request; false (and nothing else) when there is none, as in a
    // scene opened on its own without the start-up scene that creates the manager.
    static bool ask(engine::Runtime& runtime, void (AdsManager::*request)());

    // --- editor-set fields (empty ids are filled from the configuration) ---
    std::string largeBannerId;
    std::string smallBannerId;
    std::string interstitialId;
    std::string staticinterstitialId;
    std::string rewardAdId;
    std::string secondaryGameID;
    std::string secondaryVideoPlacement;
    std::string secondaryRewardedPlacement;

    // --- ad handles ---
    std::shared_ptr<engine::ads::BannerView> largeBannerView;
    std::shared_ptr<engine::ads::BannerView> smallBannerView;
    std::shared_ptr<engine::ads::InterstitialAd> interstitial;
    std::shared_ptr<engine::ads::InterstitialAd> staticinterstitial;
    std::shared_ptr<engine::ads::RewardedAd> rewardedAd;

    bool isTestMode = false;  // also on when the configuration says test mode

    std::string type;             // reward type of the next rewarded video, written by the caller just before asking
    std::string rewarded_string;  // read by GiveReward only

    AdsManager();
    ~AdsManager() override;

    void Start() override;

    // Requests (no argument, no result).
    void ShowSmallBanner();
    void HideSmallBanner();
    void ShowLargeBanner();
    void HideLargeBanner();
    void ShowInterstitialAd();
    void ShowStaticInterstitialAd();
    void ShowSecondaryInterstitial();
    void ShowInterstitialEither();
    void ShowRewardedAdPrimary();
    void ShowSecondaryRewarded();

    // Rewarded videos.
    void RewardUser(double amount, const std::string& rewardType);
    void LoadRewardedAd();
    void RegisterEventHandlers(const std::shared_ptr<engine::ads::RewardedAd>& ad);
    void LogResponseInfoRewarded();
    void GiveReward();

    // Consent.
    void OnConsentInfoUpdated(const std::optional<engine::ads::AdError>& error);
    void LoadConsentForm();
    void OnLoadConsentForm(const std::shared_ptr<engine::ads::ConsentForm>& form, const std::optional<engine::ads::AdError>& error);
    void OnShowForm(const std::optional<engine::ads::AdError>& error);
    void ResetConsent();

    // Secondary-network callbacks.
    void OnInitializationComplete() {}
    void OnInitializationFailed(int, const std::string&) {}
    void OnSecondaryAdLoaded(const std::string& placementId);
    void OnSecondaryAdFailedToLoad(const std::string&, int, const std::string&) {}
    void OnSecondaryShowFailure(const std::string&, int, const std::string&) {}
    void OnSecondaryShowStart(const std::string&) {}
    void OnSecondaryShowClick(const std::string&) {}
    void OnSecondaryShowComplete(const std::string& placementId, engine::ads::ShowCompletionState state);

    bool secondaryRewardedReady() const { return isSecondaryRewardedReady; }
    bool secondaryVideoReady() const { return isSecondaryVideoReady; }
    const std::shared_ptr<engine::ads::ConsentForm>& consentForm() const { return _consentForm; }

private:
    class SecondaryListener;
    enum class Slot { Regular, Static };

    engine::ads::AdsSdk& sdk() const;
    // A debug line naming each request ("ad request: ShowSmallBanner"), for tests and scripts.
    void traceRequest(const std::string& what);
    void takeConfiguredIds();
    void CreateLargeBannerView();
    void CreateSmallBannerView();
    void createBanner(std::shared_ptr<engine::ads::BannerView>& view, const std::string& id, bool large);
    void LoadInterstitialAd() { loadInterstitial(Slot::Regular); }
    void LoadInterstitialStaticAd() { loadInterstitial(Slot::Static); }
    void loadInterstitial(Slot slot);
    void showInterstitial(Slot slot);
    void Initialize();
    void loadSecondary(const std::string& placementId);
    void showSecondary(const std::string& placementId);
    bool isCurrentRewarded(const engine::ads::RewardedAd* ad, const char* event);
    // Runs `again` after the retry's next delay of real time (a paused game still gets its ads);
    // `again` itself gives up when a newer load of that ad was asked for meanwhile.
    void scheduleRetry(LoadRetry& retry, const char* what, std::function<void()> again);
    // The component of a registered type in the current scene, or null.
    engine::Component* screen(const char* typeName) const;
    void callScreen(const char* typeName, const char* method);

    bool isSecondaryRewardedReady = false;
    bool isSecondaryVideoReady = true;
    std::shared_ptr<engine::ads::ConsentForm> _consentForm;

    std::shared_ptr<SecondaryListener> mSecondaryListener;
    unsigned mLoads[2] = {0, 0};  // the latest interstitial load of each slot
    unsigned mRewardedLoads = 0;  // the latest rewarded load
    LoadRetry mInterstitialRetries[2];
    LoadRetry mRewardedRetry;
};

}  // namespace game
