/*
 * Fires a button's bound events, updating the pressed state before the press and release ones.
 */
#include "button.h"

#include "platform/runtime/runtime.h"

namespace engine {

void Button::fireClick() {
    onClick.invoke(runtime().log());
    // Looping over a copy lets a listener add others; those are first called on the next click.
    const auto listeners = mClickListeners;
    for (const auto& listener : listeners) listener();
}

void Button::firePress() {
    setPressed(true);
    onDown.invoke(runtime().log());
}

void Button::fireRelease() {
    setPressed(false);
    onUp.invoke(runtime().log());
}

}  // namespace engine
