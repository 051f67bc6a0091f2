#include "input_path.h"

#include "platform/input/input.h"
#include "platform/lifecycle/app_lifecycle.h"
#include "platform/runtime/services.h"
#include "platform/system/system.h"
#include "platform/touch/touch_screen.h"
#include "platform/ui/event_system.h"
#include "platform/vehicles/keyboard_driving.h"
#include "platform/vehicles/vehicle_system.h"

namespace engine {

using Kind = InputEvent::Kind;

InputEvent InputPath::pointerEvent(Kind kind, int pointer, glm::vec2 point) {
    InputEvent e;
    e.kind = kind;
    e.pointer = pointer;
    e.point = point;
    return e;
}

bool InputPath::key(const std::string& name, bool down) {
    InputEvent e;
    e.kind = Kind::Key;
    e.name = name;
    e.down = down;
    return deliver(e);
}

void InputPath::axis(const std::string& name, float value) {
    InputEvent e;
    e.kind = Kind::Axis;
    e.name = name;
    e.value = value;
    deliver(e);
}

void InputPath::tilt(const glm::vec3& tilt) {
    InputEvent e;
    e.kind = Kind::Tilt;
    e.vector = tilt;
    deliver(e);
}

void InputPath::releaseAll() {
    InputEvent e;
    e.kind = Kind::ReleaseAll;
    deliver(e);
}

void InputPath::screenSize(glm::vec2 size) {
    InputEvent e;
    e.kind = Kind::ScreenSize;
    e.point = size;
    deliver(e);
}

void InputPath::safeArea(const glm::vec4& area) {
    InputEvent e;
    e.kind = Kind::SafeArea;
    e.area = area;
    deliver(e);
}

void InputPath::lifecycle(int appEvent) {
    InputEvent e;
    e.kind = Kind::Lifecycle;
    e.code = appEvent;
    deliver(e);
}

bool InputPath::changesNothing(const InputEvent& e) const {
    switch (e.kind) {
    case Kind::Axis:
        // The arrow keys add to what is set for these two, so their set value cannot be read back.
        if (e.name == "Horizontal" || e.name == "Vertical") return false;
        return mServices.input && mServices.input->getAxis(e.name) == e.value;
    case Kind::Tilt: return mServices.input && mServices.input->tilt() == e.vector;
    case Kind::ScreenSize: return mServices.ui && mServices.ui->screenSize() == e.point;
    case Kind::SafeArea: {
        if (!mServices.system) return true;
        const SystemServices::SafeArea& a = mServices.system->safeArea();
        return glm::vec4(a.left, a.top, a.right, a.bottom) == e.area;
    }
    case Kind::Command: return true;  // the console runs its own lines
    default: return false;
    }
}

bool InputPath::deliver(const InputEvent& e) {
    if (changesNothing(e)) return false;
    if (mListener) mListener(e);
    const bool taken = adLayerTakes(e);
    // A pointer goes on to the touch screen either way: it gives a press on an ad to the ad layer.
    const bool pointer = e.kind == Kind::PointerDown || e.kind == Kind::PointerMove || e.kind == Kind::PointerUp;
    if (!taken || pointer) apply(e);
    return taken;
}

bool InputPath::adLayerTakes(const InputEvent& e) {
    TouchScreen* touch = mServices.touch;
    if (!touch) return false;
    switch (e.kind) {
    case Kind::PointerDown: return touch->at(e.point).onAdLayer;  // the touch screen gives it to the ad layer
    case Kind::Key:
        if (!touch->adLayerTakesInput() || !e.down) return false;  // a key let go still reaches the game
        // Back (Esc) closes a full-screen ad, and leaves a consent form without a choice.
        if (e.name == "escape") touch->back();
        return true;
    default: return false;
    }
}

void InputPath::apply(const InputEvent& e) {
    EventSystem* ui = mServices.ui;
    TouchScreen* touch = mServices.touch;
    Input* input = mServices.input;
    switch (e.kind) {
    // Presses go through the touch screen: the ad layer first, then the UI.
    case Kind::PointerDown:
        if (touch) touch->pointerDown(e.pointer, e.point);
        break;
    case Kind::PointerMove:
        if (touch) touch->pointerMove(e.pointer, e.point);
        break;
    case Kind::PointerUp:
        if (touch) touch->pointerUp(e.pointer, e.point);
        break;
    case Kind::Key:
        if (input) KeyboardDriving(input, mServices.vehicles).key(e.name, e.down);
        break;
    case Kind::Axis:
        if (input) input->setAxis(e.name, e.value);
        break;
    case Kind::Tilt:
        if (input) input->setTilt(e.vector);
        break;
    case Kind::ReleaseAll:
        if (input) input->releaseAll();
        if (mServices.vehicles) mServices.vehicles->releaseAll();
        if (touch) touch->releaseAllPointers();
        break;
    case Kind::Lifecycle:
        if (mServices.lifecycle) mServices.lifecycle->post(static_cast<AppEvent>(e.code));
        break;
    case Kind::ScreenSize:
        if (ui) ui->setScreenSize(e.point);
        break;
    case Kind::SafeArea:
        if (mServices.system) mServices.system->setSafeArea({e.area.x, e.area.y, e.area.z, e.area.w});
        break;
    case Kind::Command: break;
    }
}

}  // namespace engine
