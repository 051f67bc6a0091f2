#pragma once
// The ad manager's request surface: the one object screens and levels ask for banners, interstitials
// and rewarded videos. There is a single instance for the whole run; it keeps itself across scene
// loads and a later copy removes itself at its start.
//
// A request never returns a result, never fails towards its caller and never makes it wait, so a
// screen's flow does not depend on whether an ad shows. Until the ad networks are wired in, each
// request only writes one information line naming what was asked.
#include <string>

#include "platform/object/component.h"
#include "platform/object/handle.h"

namespace engine {
class Runtime;
}

namespace game {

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

    // --- editor-set and public fields ---
    std::string type;  // reward type of the next rewarded video, written by the caller just before asking

    void Start() override;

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

private:
    void logRequest(const std::string& what);
};

} // namespace game
