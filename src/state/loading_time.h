#pragma once
// A loading counter: adds `Speed` every frame (not scaled by the frame time, no upper bound) and
// shows the rounded value without a percent sign. The first time it reaches 100 it calls
// "OneTimeRun" 0.1 s later, a hook with nothing attached.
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
    float Speed = 0.0f;  // added per frame
    bool onetime = false;
    engine::Ref<engine::Text> LoadingText;

    void Start() override;
    void Update() override;
    void OneTimeRun();

private:
    int temp = 0;
};

}  // namespace game
