#include "air/throttle_hold.h"

#include "platform/core/log.h"
#include "platform/object/scene_object.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/slider.h"

namespace game {

void ThrottleHold::Start() {
    if (!throttle) runtime().log().error("ThrottleHold on '" + gameObject().path() + "': no throttle slider; the button moves nothing");
}

void ThrottleHold::Press() {
    if (!throttle || mHeld) return;
    mHeld = true;
    mBefore = throttle->value();
    throttle->setValue(value);
}

void ThrottleHold::Release() {
    if (!throttle || !mHeld) return;
    mHeld = false;
    // A throttle slid elsewhere while the button was down stays where the finger left it.
    if (throttle->value() == value) throttle->setValue(mBefore);
}

}  // namespace game
