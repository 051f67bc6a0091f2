#pragma once
// Loads one app-open ad of the primary network when its scene starts and shows it as soon as it has
// loaded. It works apart from the ad manager, with its own ad unit and test-mode flag; nothing else
// in the game calls it. One app-open ad shows at most once per start of its scene: no handler loads
// another.
//
// The ad unit and the request keyword are configuration: left empty in the scene, they are taken
// from data/config/ads.json ("appOpenAdUnitId", "appOpenKeyword").
#include <chrono>
#include <memory>
#include <string>

#include "platform/object/component.h"

namespace engine::ads {
class AdsSdk;
class AppOpenAd;
struct AdRequest;
}

namespace game {

class appopenHere : public engine::Component {
public:
    using Clock = std::chrono::system_clock;

    appopenHere();
    ~appopenHere() override;

    std::shared_ptr<engine::ads::AppOpenAd> appOpenAd;

    // --- editor-set fields ---
    std::string adUnitId;
    bool isTestMode = false;
    std::string keyword;

    void Start() override;

    void RequestAndLoadAppOpenAd();
    engine::ads::AdRequest CreateAdRequest() const;
    bool IsAppOpenAdAvailable() const;
    void ShowAppOpenAd();
    void DestroyAppOpenAd();
    void PrintStatus(const std::string& message);

private:
    void RegisterEventHandlers();
    engine::ads::AdsSdk* sdk() const;

    Clock::duration APPOPEN_TIMEOUT;
    Clock::time_point appOpenExpireTime{};
};

}  // namespace game
