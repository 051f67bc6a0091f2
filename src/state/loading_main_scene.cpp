/*
 * Advances a per-frame percentage; rounding to nearest makes the text read 100% from 99.5, before
 * the cap.
 */
#include "state/loading_main_scene.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/ui/text.h"

namespace game {

void LoadingMainScene::Update() {
    LoadingPlus = std::min(LoadingPlus + Speed, 100.0f);
    temp = static_cast<int>(std::lround(LoadingPlus));
    if (LoadingText) LoadingText->text = std::to_string(temp) + "%";
}

}  // namespace game
