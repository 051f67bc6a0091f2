#pragma once
// A loading counter: adds `Speed` for every sixtieth of a second of game time and shows the rounded
// value without a percent sign, up to 100. It runs on game time like the loader's progress bar, so
// the two tell one story: both stand still while the privacy notice holds the game, and the counter
// never passes 100 (counted per frame, it ran on under the notice and past 100). The first time it
// reaches 100 it calls "OneTimeRun" 0.1 s later, a hook with nothing attached.
#include "platform/object/component.h"
#include "platform/object/handle.h"

namespace engine {
class Text;
}

namespace game {

class LoadingTime : public engine::Component {
public:
    // --- editor-set fields ---
    float LoadingPlus = 0.0f;
    float Speed = 0.0f;  // added per 1/60 s of game time
    bool onetime = false;
    engine::Ref<engine::Text> LoadingText;

    void Start() override;
    void Update() override;
    void OneTimeRun();

private:
    int temp = 0;
};

}  // namespace game
