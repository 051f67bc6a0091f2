/*
 * Advances a counter by game time, writes it rounded to a text, and schedules OneTimeRun once when
 * the counter is full.
 */
#include "state/loading_time.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/runtime/runtime.h"
#include "platform/ui/text.h"

namespace game {

namespace {
constexpr float kFullLoadPercent = 100.0f;
constexpr float kHookDelay = 0.1f;
constexpr float kStepsPerSecond = 60.0f;  // `Speed` is what a frame of 1/60 s adds
}  // namespace

void LoadingTime::Start() {
    onetime = false;
    LoadingPlus = 0.0f;
}

void LoadingTime::Update() {
    // With Speed 0.5, a frame of 1/30 s adds 0.5 / 30 * 60 = 1.
    LoadingPlus = std::min(kFullLoadPercent, LoadingPlus + Speed * runtime().time().deltaTime() * kStepsPerSecond);
    // Rounding shows 100 from 99.5 on, while the hook below waits for the full 100.
    temp = static_cast<int>(std::lround(LoadingPlus));
    if (LoadingPlus >= kFullLoadPercent && !onetime) {
        invoke("OneTimeRun", kHookDelay);
        onetime = true;
    }
    if (LoadingText) LoadingText->text = std::to_string(temp);
}

void LoadingTime::OneTimeRun() {}

}  // namespace game
