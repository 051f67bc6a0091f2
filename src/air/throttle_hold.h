#pragma once
// A flight button that moves the throttle while it is held: the helicopter's "+" climbs and "-"
// sinks, whatever the throttle stood at. The flight model's own up and down buttons only hold the
// engine's power where the throttle drives it (at hover they change nothing), so the HUD's + and -
// pair that with this: pressed, the throttle goes to `value` as if slid there; released, it goes
// back to where it was, unless a finger has moved it meanwhile.
#include "platform/object/component.h"
#include "platform/object/handle.h"

namespace engine {
class Slider;
}

namespace game {

class ThrottleHold : public engine::Component {
public:
    // --- editor-set fields ---
    engine::Ref<engine::Slider> throttle;
    float value = 1.0f;  // where the throttle goes while the button is held

    void Start() override;
    void Press();
    void Release();

private:
    bool mHeld = false;
    float mBefore = 0.0f;  // the throttle when the button went down
};

}  // namespace game
