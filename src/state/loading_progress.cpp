/*
 * Eases a shown fraction towards the progress of the load given to track(), and redraws on each
 * change and on enabling.
 */
#include "state/loading_progress.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/runtime/runtime.h"
#include "platform/scene/scene_loader.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace game {

void LoadingProgress::track(std::shared_ptr<engine::AsyncLoad> load) {
    mLoad = std::move(load);
    mShown = 0.0f;
    show();
}

void LoadingProgress::OnEnable() { show(); }

void LoadingProgress::Update() {
    if (!mLoad) return;
    const float real = std::clamp(mLoad->progress.load(), 0.0f, 1.0f);
    // Unscaled time keeps the bar moving at time scale 0. At 2.5 per second a 0.1 s frame adds at
    // most 0.25.
    mShown = std::min(real, mShown + climbPerSecond * runtime().time().unscaledDeltaTime());
    show();
}

void LoadingProgress::show() {
    if (fill) fill->setFillAmount(mShown);
    if (percent) percent->text = std::to_string(static_cast<int>(std::floor(mShown * 100.0f))) + "%";
}

}  // namespace game
