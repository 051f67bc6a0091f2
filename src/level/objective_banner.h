#pragma once
// The objective banner at the top of the HUD: when its message changes to a new, non-empty text
// (or the banner is switched on again) it slides down into view, stays a few seconds, then slides
// back up out of the way of the guide arrow and the field. It moves its own RectTransform, on
// unscaled time, so it also finishes while the game is paused.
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
    float hiddenRise = 200.0f;   // reference units above its place when hidden

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    // How far down into view it is (1: in place, 0: hidden), `age` seconds after a new message.
    float shownFraction(double age) const;

private:
    void place(float shown);
    engine::RectTransform* mRect = nullptr;
    float mShownY = 0.0f;
    std::string mLastMessage;
    double mSince = -1.0;  // unscaled clock when the current message arrived; < 0: none yet
};

}  // namespace game
