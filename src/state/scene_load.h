#pragma once
// The start-up scene's timed loader: shows the large banner 1.5 s in and opens the main menu 7.5 s
// in (game time), just before the progress loader would.
#include "platform/object/component.h"

namespace game {

class SceneLoad : public engine::Component {
public:
    void Start() override;

    void DelayBanner();
    void SceneDelay();
};

}  // namespace game
