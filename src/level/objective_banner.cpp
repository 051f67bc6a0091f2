/*
 * Turns the time since a message appeared into a height on screen. Update notices a changed text,
 * starts the clock in mSince and passes shownFraction to place; mShown marks the showing as
 * finished. MessageSlot reads pending() to rank the banner and calls setHeld, which overrides the
 * slide.
 */
#include "level/objective_banner.h"

#include <algorithm>

#include "platform/object/scene_object.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace game {

namespace {

// Cubic ease-out, fast at first and slowing into place: halfway through the slide, 0.5 gives
// 0.875.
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
    mShown = false;
}

// With the defaults it slides in until 0.35 s, stays full until 5.35 s and is hidden again from
// 5.7 s.
float ObjectiveBanner::shownFraction(double age) const {
    if (age < 0.0) return 0.0f;
    const float slide = std::max(slideSeconds, 1e-3f);
    const auto a = static_cast<float>(age);
    if (a < slide) return easeOut(a / slide);
    if (a < slide + showSeconds) return 1.0f;
    return 1.0f - easeOut((a - slide - showSeconds) / slide);
}

double ObjectiveBanner::showingSeconds() const { return 2.0 * std::max(slideSeconds, 1e-3f) + showSeconds; }

// A text that Update has not recorded yet already counts, so a held banner, whose Update returns
// early, can still claim the slot.
bool ObjectiveBanner::pending() const {
    if (!gameObject().activeInHierarchy() || !message || message->text.empty()) return false;
    return message->text != mLastMessage || !mShown;
}

void ObjectiveBanner::setHeld(bool held) {
    if (held == mHeld) return;
    mHeld = held;
    if (!held) return;
    if (!mShown) mSince = -1.0;  // cut short: it begins again once let go
    place(0.0f);
}

bool ObjectiveBanner::inPlace() const { return mRect && mRect->anchoredPosition.y == mShownY; }

void ObjectiveBanner::place(float shown) {
    if (mRect) mRect->anchoredPosition.y = mShownY + hiddenRise * (1.0f - shown);
}

void ObjectiveBanner::Update() {
    if (mHeld) {
        place(0.0f);
        return;
    }
    const double now = runtime().time().unscaledClock();
    const std::string current = message ? message->text : std::string();
    if (current != mLastMessage) {
        mLastMessage = current;
        mSince = -1.0;
        // Empty text counts as already shown, so no blank banner slides in.
        mShown = current.empty();
    }
    if (mSince < 0.0 && !mShown) mSince = now;
    if (mSince >= 0.0 && now - mSince >= showingSeconds()) mShown = true;
    place(mSince < 0.0 || mShown ? 0.0f : shownFraction(now - mSince));
}

}  // namespace game
