#pragma once
// The part that buttons, toggles and sliders share: whether a person can use them, the press state
// and the tints the window draws for normal, pressed and disabled looks.
//
// A control takes input only while it is active in the hierarchy, enabled and interactable
// (canReceiveInput). The event system (event_system.h) is the one place that delivers input.
#include "platform/core/color.h"
#include "platform/object/component.h"

namespace engine {

class Selectable : public Component {
public:
    // Editor-set.
    bool interactable = true;
    Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    bool canReceiveInput() const { return interactable && isActiveAndEnabled(); }
    bool isPressed() const { return mPressed; }
    // The tint the window multiplies into the control's image.
    const Color& currentTint() const;

    void OnDisable() override { mPressed = false; }

protected:
    void setPressed(bool pressed) { mPressed = pressed; }

private:
    bool mPressed = false;
};

}  // namespace engine
