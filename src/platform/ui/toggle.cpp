/*
 * Stores the new state before calling the binding and then the code listeners, so a callback that
 * reads isOn sees it, and one that sets the same state again returns early instead of looping.
 */
#include "toggle.h"

#include "platform/runtime/runtime.h"

namespace engine {

void Toggle::setIsOn(bool on) {
    if (on == mIsOn) return;
    mIsOn = on;
    onValueChanged.invoke(runtime().log(), EventValue{on ? 1 : 0, on ? "true" : "false"});
    // A copy, so a listener can add others while the loop runs.
    const auto listeners = mListeners;
    for (const auto& listener : listeners) listener(on);
}

}  // namespace engine
