/*
 * Compares the message with the last text seen on each Update, restarts a timer when it changes
 * and turns the timer's age into a vertical offset. Awake has to read the resting height before
 * the first Update moves the rect.
 */
#include "level/objective_banner.h"

#include <algorithm>

#include "platform/object/scene_object.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace game {

namespace {

float easeOut(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);
}

}  // namespace

void ObjectiveBanner::Awake() {
    mRect = gameObject().getComponent<engine::RectTransform>();
    if (mRect) mShownY = mRect->anchoredPosition.y;
}

void ObjectiveBanner::OnEnable() {
    mLastMessage.clear();  // shown again, it slides in again with whatever it says
    mSince = -1.0;
}

float ObjectiveBanner::shownFraction(double age) const {
    if (age < 0.0) return 0.0f;
    // Keeps the divisions below valid when slideSeconds is zero or negative.
    const float slide = std::max(slideSeconds, 1e-3f);
    const auto a = static_cast<float>(age);
    if (a < slide) return easeOut(a / slide);
    if (a < slide + showSeconds) return 1.0f;
    // With the defaults, age 5.525 is halfway out: 1 - 0.875 leaves 0.125, so place sets it 175
    // units up.
    return 1.0f - easeOut((a - slide - showSeconds) / slide);
}

void ObjectiveBanner::place(float shown) {
    if (mRect) mRect->anchoredPosition.y = mShownY + hiddenRise * (1.0f - shown);
}

void ObjectiveBanner::Update() {
    const double now = runtime().time().unscaledClock();
    const std::string current = message ? message->text : std::string();
    if (current != mLastMessage) {
        mLastMessage = current;
        mSince = current.empty() ? -1.0 : now;
    }
    place(mSince < 0.0 ? 0.0f : shownFraction(now - mSince));
}

}  // namespace game
