#pragma once
// A UI button. A click fires `onClick`; a press and a release (a finger going down and up, for
// controls that act while held) fire `onDown` and `onUp`. Input arrives through the event system,
// which makes the button the selected object first and checks that it can take input.
#include <functional>
#include <vector>

#include "selectable.h"
#include "ui_binding.h"

namespace engine {

class Button : public Selectable {
public:
    // Editor-set.
    UiBinding onClick;
    UiBinding onDown;
    UiBinding onUp;

    // Code listeners, called after the bound methods (the window host, tests). Not copied with the object.
    void addClickListener(std::function<void()> listener) { mClickListeners.push_back(std::move(listener)); }

private:
    // The event system fires the events, after its checks of what a press may reach.
    friend class EventSystem;
    void fireClick();
    void firePress();
    void fireRelease();

    std::vector<std::function<void()>> mClickListeners;
};

}  // namespace engine
