/*
 * Chooses the tint with disabled ahead of pressed, so a control made non-interactable while held
 * shows its disabled colour at once.
 */
#include "selectable.h"

namespace engine {

const Color& Selectable::currentTint() const {
    if (!interactable) return disabledColor;
    return mPressed ? pressedColor : normalColor;
}

}  // namespace engine
