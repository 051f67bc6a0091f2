#pragma once
// A UI switch. Changing its state (a tap, the console, or game code through setIsOn) fires
// `onValueChanged` with the new state; setting the state it already has fires nothing.
#include <functional>
#include <vector>

#include "platform/object/handle.h"
#include "selectable.h"
#include "ui_binding.h"

namespace engine {

class Image;
class Registry;
void registerUiComponents(Registry& registry);

class Toggle : public Selectable {
public:
    // Editor-set.
    UiBinding onValueChanged;  // an integer method receives 1 for on, 0 for off
    Ref<Image> graphic;        // the check mark the window shows while on

    bool isOn() const { return mIsOn; }
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on) { mIsOn = on; }
    void addListener(std::function<void(bool)> listener) { mListeners.push_back(std::move(listener)); }

private:
    friend void registerUiComponents(Registry&);
    bool mIsOn = true;
    std::vector<std::function<void(bool)>> mListeners;
};

}  // namespace engine
