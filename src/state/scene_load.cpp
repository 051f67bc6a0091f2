#include "state/scene_load.h"

#include "platform/core/log.h"
#include "platform/registry/type_info.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene.h"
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

void SceneLoad::DelayBanner() {
    // The ad manager's folder sits above this one: it is asked by name, as a button would ask it.
    const engine::TypeInfo* type = runtime().registry().find("AdsManager");
    engine::Component* ads = type ? runtime().activeScene().findComponent(*type) : nullptr;
    if (!ads && type) ads = runtime().persistentScene().findComponent(*type);
    if (ads) engine::callMethod(*ads, "ShowLargeBanner", engine::MethodArg::none(), runtime().log());
}

void SceneLoad::SceneDelay() { flow::go(runtime(), flow::Move::StartupToMenuByTimer); }

}  // namespace game
