#pragma once
// The UI event system (services.ui): the currently selected object, and input delivered to buttons,
// toggles and sliders as a person would give it. The automation console, the window host's mouse and
// touches, and tests all come through here.
//
// Nothing happens to a control unless it is active in the hierarchy, enabled and interactable. One
// exception keeps held controls from sticking: a control that took a press still gets its release
// when it was made non-interactable meanwhile (a tutorial locking the button under the finger).
//
// UI input ignores the game time scale: buttons work while the game is paused.
#include <map>
#include <optional>

#include <glm/vec2.hpp>

#include "platform/object/handle.h"

namespace engine {

class Button;
class Runtime;
class SceneObject;
class Selectable;
class Slider;
class Toggle;

class EventSystem {
public:
    // Hit tests walk the canvases of this runtime's scenes.
    void attach(Runtime* runtime) { mRuntime = runtime; }

    SceneObject* selectedObject() const { return mSelected.get(); }
    void setSelectedObject(SceneObject* object);

    // Each returns whether the event was delivered.
    bool click(Button& button);    // selects the button's object, then fires onClick
    bool press(Button& button);    // selects it, then fires onDown
    bool release(Button& button);  // fires onUp
    bool setToggle(Toggle& toggle, bool on);
    bool setSlider(Slider& slider, float value);

    // The screen the canvases are laid out on, in pixels (the window's drawable size).
    void setScreenSize(const glm::vec2& size) { mScreenSize = size; }
    const glm::vec2& screenSize() const { return mScreenSize; }

    // The control a pointer at `point` (pixels, origin bottom-left) would reach: the topmost UI element
    // under it that catches pointers decides; if that belongs to no control, or to one that cannot take
    // input, the answer is null (a panel over a button blocks it).
    Selectable* hitTest(const glm::vec2& point) const;
    Button* buttonAt(const glm::vec2& point) const;
    // The topmost UI element under `point` that catches pointers, control or not (null if none).
    SceneObject* elementAt(const glm::vec2& point) const;
    // Whether a finger at the control's centre would reach it; true for a control that is not laid
    // out on a canvas (no rectangle to aim at). A panel over it makes this false.
    bool reachesAtCentre(const Selectable& control) const;
    // The centre of a control laid out on a canvas, in pixels; nothing otherwise.
    std::optional<glm::vec2> centreOf(const Selectable& control) const;

    // Pointers of the window host: the mouse is pointer 0, touches use their own ids (multi-touch:
    // holding one button while tapping another). A press goes down on the control under the pointer,
    // the release goes to the control that took the press, and a release over the same button clicks it.
    void pointerDown(int pointer, const glm::vec2& point);
    void pointerMove(int pointer, const glm::vec2& point);
    void pointerUp(int pointer, const glm::vec2& point);
    // Releases every held control (the window lost focus).
    void releaseAllPointers();

private:
    Runtime* mRuntime = nullptr;
    Ref<SceneObject> mSelected;
    glm::vec2 mScreenSize{1920.0f, 1080.0f};
    std::map<int, Ref<Selectable>> mPointers;
};

}  // namespace engine
