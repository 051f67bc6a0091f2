#pragma once
// A key that presses an on-screen button: the desktop's stand-ins for touch controls, such as Esc
// for the pause button in a level and for the back button in a menu (Esc is also Android's back
// key), or C for the camera button. The key clicks the button through the event system, so nothing
// happens unless the button is active and interactable and nothing covers it, exactly as for a tap;
// one press clicks one button, so Esc on the pause button and on the pause screen's resume button
// pauses and resumes in turn. It works while the game is paused (time scale 0), like every UI input.
//
// A press that clicked a button is used up: later shortcuts of the same key in that frame see no
// press, so the shortcut of a panel that the click just opened does not fire at once. Put one on the
// HUD or panel next to the button it stands for; walks go in scene order, so a screen's own
// shortcut should come before those of the panels it opens.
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

}  // namespace engine
