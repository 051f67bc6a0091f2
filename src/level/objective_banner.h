#pragma once
// The objective banner of the HUD's message slot: when its message changes to a new, non-empty text
// (or the banner is switched on again) it slides into view, stays a few seconds, then slides out
// of the way (up, or down with a negative rise, whichever side of the screen the slot is on). It
// moves its own RectTransform, on unscaled time, so it also finishes while the game is paused.
//
// The message slot (message_slot.h) may hold it while a message of its own rank is on: held, it is
// out of view at once and its showing waits; a showing that a hold cut short comes back whole.
#include <string>

#include "platform/object/component.h"
#include "platform/object/handle.h"

namespace engine {
class RectTransform;
class Text;
}

namespace game {

class ObjectiveBanner : public engine::Component {
public:
    // --- editor-set fields ---
    engine::Ref<engine::Text> message;
    float showSeconds = 5.0f;    // in view, after sliding in
    float slideSeconds = 0.35f;  // each way
    float hiddenRise = 200.0f;   // reference units from its place when hidden (negative: below it)

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    // How far into view it is (1: in place, 0: hidden), `age` seconds after a new message.
    float shownFraction(double age) const;
    // It has a message whose showing has not run to its end.
    bool pending() const;
    // It stands in its place, wholly in view (not sliding, not held away).
    bool inPlace() const;
    void setHeld(bool held);
    bool held() const { return mHeld; }

private:
    void place(float shown);
    double showingSeconds() const;
    engine::RectTransform* mRect = nullptr;
    float mShownY = 0.0f;
    std::string mLastMessage;
    double mSince = -1.0;  // unscaled clock when the current showing began; < 0: not begun
    bool mShown = false;   // the current message's showing ran to its end
    bool mHeld = false;
};

}  // namespace game
