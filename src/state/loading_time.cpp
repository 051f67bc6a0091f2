/*
 * Counts frames rather than time, so the pace follows the frame rate.
 */
#include "state/loading_time.h"

#include <cmath>
#include <string>

#include "platform/ui/text.h"

namespace game {

namespace {
constexpr float kFullLoadPercent = 100.0f;
constexpr float kHookDelay = 0.1f;
}  // namespace

void LoadingTime::Start() {
    // Both fields can be set by the scene, but these resets replace such values, so each run
    // counts from 0 and can fire the hook once.
    onetime = false;
    LoadingPlus = 0.0f;
}

void LoadingTime::Update() {
    LoadingPlus += Speed;
    temp = static_cast<int>(std::lround(LoadingPlus));
    if (LoadingPlus >= kFullLoadPercent && !onetime) {
        invoke("OneTimeRun", kHookDelay);
        onetime = true;
    }
    if (LoadingText) LoadingText->text = std::to_string(temp);
}

void LoadingTime::OneTimeRun() {}

}  // namespace game
