/*
 * Finds the control under a point and delivers input to it. A pointer's press runs a hit test and
 * stores the control it reached; moves and the release then go to that stored control, wherever
 * the pointer is by then. Pointer events end in the same click, press, release and set methods
 * that other code calls directly, and those check again whether the control can take input.
 */
#include "event_system.h"

#include "button.h"
#include "canvas.h"
#include "image.h"
#include "platform/object/scene_object.h"
#include "platform/runtime/runtime.h"
#include "rect_transform.h"
#include "slider.h"
#include "text.h"
#include "toggle.h"

namespace engine {

void EventSystem::setSelectedObject(SceneObject* object) { mSelected = object; }

bool EventSystem::click(Button& button) {
    Runtime::EventScope scope(mRuntime);
    if (!button.canReceiveInput()) return false;
    // Selected before the event fires, so an onClick handler that reads the selected object finds
    // this button.
    mSelected = &button.gameObject();
    button.fireClick();
    return true;
}

bool EventSystem::press(Button& button) {
    Runtime::EventScope scope(mRuntime);
    if (!button.canReceiveInput()) return false;
    mSelected = &button.gameObject();
    button.firePress();
    return true;
}

bool EventSystem::release(Button& button) {
    Runtime::EventScope scope(mRuntime);
    // A pressed button that was made non-interactable meanwhile still counts as held and gets its
    // onUp. One that was deactivated or disabled fails both tests and gets none.
    const bool held = button.isPressed() && button.isActiveAndEnabled();
    if (!held && !button.canReceiveInput()) return false;
    button.fireRelease();
    return true;
}

bool EventSystem::setToggle(Toggle& toggle, bool on) {
    Runtime::EventScope scope(mRuntime);
    if (!toggle.canReceiveInput()) return false;
    mSelected = &toggle.gameObject();
    toggle.setIsOn(on);
    return true;
}

bool EventSystem::setSlider(Slider& slider, float value) {
    Runtime::EventScope scope(mRuntime);
    if (!slider.canReceiveInput()) return false;
    mSelected = &slider.gameObject();
    slider.setValue(value);
    return true;
}

namespace {

bool catchesPointer(const UiElement& e) {
    if (e.image && e.image->enabled() && e.image->raycastTarget) return true;
    if (e.text && e.text->enabled() && e.text->raycastTarget) return true;
    // An enabled control catches the pointer even with no image or text to hit, and even when it
    // is not interactable, so a locked button still blocks what lies under it.
    return e.control && e.control->enabled();
}

}  // namespace

SceneObject* EventSystem::elementAt(const glm::vec2& point) const {
    if (!mRuntime) return nullptr;
    const std::vector<Canvas*> canvases = canvasesInDrawOrder(*mRuntime);
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        const std::vector<UiElement>& elements = (*canvas)->elements();
        for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
            // The lists run bottom first, so both loops go backwards and the first match is the
            // topmost. The rectangle comes last because it is worked out anew through the
            // element's parents.
            if (it->rect && it->object->activeInHierarchy() && catchesPointer(*it) && it->rect->screenRect(mScreenSize).contains(point)) {
                return it->object;
            }
        }
    }
    return nullptr;
}

Selectable* EventSystem::hitTest(const glm::vec2& point) const {
    // The nearest enabled control at or above the topmost element takes the pointer.
    for (const SceneObject* up = elementAt(point); up; up = up->parent()) {
        Selectable* control = up->getComponent<Selectable>();
        // The climb ends at the first enabled control: if it cannot take input the answer is null,
        // and an outer control does not get the press instead. Disabled controls are passed over.
        if (control && control->enabled()) return control->canReceiveInput() ? control : nullptr;
    }
    return nullptr;
}

std::optional<glm::vec2> EventSystem::centreOf(const Selectable& control) const {
    const SceneObject& o = control.gameObject();
    const RectTransform* rect = o.getComponent<RectTransform>();
    if (!rect) return std::nullopt;
    // Any canvas at or above the control will do, since only being laid out matters here;
    // screenRect finds the root canvas itself.
    for (const SceneObject* up = &o; up; up = up->parent()) {
        if (up->getComponent<Canvas>()) return rect->screenRect(mScreenSize).center();
    }
    return std::nullopt;
}

bool EventSystem::reachesAtCentre(const Selectable& control) const {
    const auto centre = centreOf(control);
    return !centre || hitTest(*centre) == &control;
}

Button* EventSystem::buttonAt(const glm::vec2& point) const { return dynamic_cast<Button*>(hitTest(point)); }

void EventSystem::pointerDown(int pointer, const glm::vec2& point) {
    Runtime::EventScope scope(mRuntime);
    Selectable* control = hitTest(point);
    if (!control) return;
    if (auto* button = dynamic_cast<Button*>(control)) {
        // A refused press leaves the pointer unrecorded, so its moves and release do nothing.
        if (!press(*button)) return;
    } else if (auto* slider = dynamic_cast<Slider*>(control)) {
        setSlider(*slider, slider->valueAtScreenPoint(point, mScreenSize));
    } else {
        // A toggle is only selected on the way down; it flips on release, if the pointer is still
        // over it.
        mSelected = &control->gameObject();
    }
    mPointers[pointer] = control;
}

void EventSystem::pointerMove(int pointer, const glm::vec2& point) {
    const auto it = mPointers.find(pointer);
    if (it == mPointers.end()) return;
    // There is no new hit test, so a drag keeps setting the slider after the finger leaves its
    // track.
    if (auto* slider = dynamic_cast<Slider*>(it->second.get())) {
        setSlider(*slider, slider->valueAtScreenPoint(point, mScreenSize));
    }
}

void EventSystem::pointerUp(int pointer, const glm::vec2& point) {
    Runtime::EventScope scope(mRuntime);
    const auto it = mPointers.find(pointer);
    if (it == mPointers.end()) return;
    Selectable* control = it->second.get();
    mPointers.erase(it);
    if (!control) return;
    // Tested before onUp fires, because a handler may move or hide things under the pointer. A
    // press on one button let go over another gives the first its onUp without a click, and the
    // second nothing.
    const bool stillOver = hitTest(point) == control;
    if (auto* button = dynamic_cast<Button*>(control)) {
        release(*button);
        if (stillOver) click(*button);
    } else if (auto* toggle = dynamic_cast<Toggle*>(control)) {
        if (stillOver) setToggle(*toggle, !toggle->isOn());
    } else if (auto* slider = dynamic_cast<Slider*>(control)) {
        setSlider(*slider, slider->valueAtScreenPoint(point, mScreenSize));
    }
}

void EventSystem::releaseAllPointers() {
    Runtime::EventScope scope(mRuntime);
    // The map is emptied before any handler runs, so handlers cannot disturb the loop. Buttons get
    // onUp but no click; toggles and sliders are just forgotten.
    auto held = std::move(mPointers);
    mPointers.clear();
    for (auto& [pointer, control] : held) {
        if (auto* button = dynamic_cast<Button*>(control.get())) release(*button);
    }
}

}  // namespace engine
