/*
 * Queues two delayed calls by method name when the component starts: the banner request, then 6 s
 * later the move to the menu.
 */
#include "state/scene_load.h"

#include "ads/ads_manager.h"
#include "state/scene_flow.h"

namespace game {

namespace {
constexpr float kBannerDelay = 1.5f;
constexpr float kMenuDelay = 7.5f;
}  // namespace

void SceneLoad::Start() {
    invoke("DelayBanner", kBannerDelay);
    invoke("SceneDelay", kMenuDelay);
}

void SceneLoad::DelayBanner() { AdsManager::ask(runtime(), &AdsManager::ShowLargeBanner); }

void SceneLoad::SceneDelay() { flow::go(runtime(), flow::Move::StartupToMenuByTimer); }

}  // namespace game
