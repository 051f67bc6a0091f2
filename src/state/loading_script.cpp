/*
 * Runs the start-up wait on scaled game time, which is what lets the privacy notice hold it.
 * Start() sets the time scale to 0 while no choice is stored, so Update() still runs but adds
 * nothing; outcheck::accept() sets the scale back to 1 and the count proceeds.
 */
#include "state/loading_script.h"

#include <cmath>
#include <string>

#include "platform/object/transform.h"
#include "platform/runtime/runtime.h"
#include "platform/store/settings_store.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "state/scene_flow.h"
#include "state/stored_keys.h"

namespace game {

namespace {
constexpr float kPercentPerSecond = 100.0f * 0.125f;  // 0 to 100 in 8 s of game time
constexpr float kSpinnerDegreesPerSecond = 50.0f;
constexpr float kFullPercent = 100.0f;
}  // namespace

void LoadingScript::Start() {
    // A stored value that is neither 0 nor the accepted one leaves the time scale and the notice
    // as they were.
    const int policy = services().prefs->getInt(keys::kPolicy);
    if (policy == 0) {
        runtime().time().setTimeScale(0.0f);
        if (anouncement) anouncement->setActive(true);
    } else if (policy == keys::kPolicyAccepted) {
        runtime().time().setTimeScale(1.0f);
        if (anouncement) anouncement->setActive(false);
    }
    loadpercent = 0.0f;
}

void LoadingScript::Update() {
    if (menuAsked) return;
    const float dt = runtime().time().deltaTime();
    loadpercent += kPercentPerSecond * dt;
    // Rounding down keeps 100% for the real end: after 3 s the count is 37.5, shown as 37% with
    // the bar at 0.375.
    const int shown = static_cast<int>(std::floor(std::min(loadpercent, kFullPercent)));
    if (loadingPercent) loadingPercent->text = std::to_string(shown) + "%";
    if (loadingBar) loadingBar->setFillAmount(std::min(loadpercent, kFullPercent) / kFullPercent);
    if (Spinner) {
        glm::vec3 euler = Spinner->localEulerAngles();
        euler.z += kSpinnerDegreesPerSecond * dt;
        Spinner->setLocalEulerAngles(euler);
    }
    if (loadpercent >= kFullPercent) {
        menuAsked = true;  // one request: the load takes effect at the end of this frame
        if (LoadingMenu) LoadingMenu->setActive(false);
        flow::go(runtime(), flow::Move::StartupToMenuWhenLoaded);
    }
}

}  // namespace game
