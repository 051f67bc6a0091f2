#pragma once
// A key that presses an on-screen button: the desktop's stand-ins for touch controls, such as Esc
// for the pause button in a level and for the back button in a menu (Esc is also Android's back
// key), or C for the camera button. The key clicks the button through the event system, so nothing
// happens unless the button is active and interactable, exactly as for a tap. It works while the
// game is paused (time scale 0), like every UI input.
//
// Put one on the HUD next to the button it stands for; give a key to one shortcut per screen.
#include <string>

#include "platform/object/component.h"
#include "platform/object/handle.h"

namespace engine {

class Button;

class KeyShortcut : public Component {
public:
    // Editor-set.
    std::string key = "escape";  // a key name of the input service (input/input.h)
    Ref<Button> button;

    void Update() override;
};

} // namespace engine
