// Commands that give input as a person would: UI controls, keys and axes, driving, moving objects.
#include "command_handlers.h"
#include "console_error.h"
#include "console_session.h"
#include "platform/input/input.h"
#include "platform/object/scene_object.h"
#include "platform/runtime/host.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "platform/vehicles/keyboard_driving.h"
#include "platform/vehicles/vehicle_controller.h"
#include "platform/vehicles/vehicle_system.h"

namespace engine::console_commands {

namespace {

// Why a control would not take a finger's input, or nothing when it would.
std::string whyDead(const Selectable& control) {
    if (!control.gameObject().activeInHierarchy()) return "it is not active";
    if (!control.enabled()) return "its component is disabled";
    if (!control.interactable) return "it is not interactable";
    return {};
}

// A control the script names must be able to take the input, and, when it is laid out on a canvas,
// it must be what a finger at its centre would reach: a panel over it blocks it, as on the screen.
template <typename Control>
Control& reachable(ConsoleSession& s, const CommandInput& in, const char* command, const char* type) {
    Control& control = s.address().objectComponent<Control>(in.text(0), type);
    if (const std::string why = whyDead(control); !why.empty()) {
        throw CheckFailure(std::string(type) + " '" + in.text(0) + "' cannot take input: " + why);
    }
    EventSystem& ui = s.ui(command);
    if (ui.reachesAtCentre(control)) return control;
    const SceneObject* top = ui.elementAt(*ui.centreOf(control));
    throw CheckFailure(std::string(type) + " '" + in.text(0) + "' is covered" + (top ? " by '" + top->path() + "'" : std::string()) +
                       " at its centre");
}

}  // namespace

void click(ConsoleSession& s, const CommandInput& in) { s.ui("click").click(reachable<Button>(s, in, "click", "Button")); }

void buttonDown(ConsoleSession& s, const CommandInput& in) { s.ui("down").press(reachable<Button>(s, in, "down", "Button")); }

void buttonUp(ConsoleSession& s, const CommandInput& in) {
    // A held button gets its release even if it was locked meanwhile, as under a lifted finger.
    Button& button = s.address().objectComponent<Button>(in.text(0), "Button");
    if (button.isPressed() && button.isActiveAndEnabled()) {
        s.ui("up").release(button);
        return;
    }
    s.ui("up").release(reachable<Button>(s, in, "up", "Button"));
}

void toggle(ConsoleSession& s, const CommandInput& in) {
    s.ui("toggle").setToggle(reachable<Toggle>(s, in, "toggle", "Toggle"), in.text(1) == "on");
}

void slider(ConsoleSession& s, const CommandInput& in) {
    s.ui("slider").setSlider(reachable<Slider>(s, in, "slider", "Slider"), static_cast<float>(in[1].number));
}

void key(ConsoleSession& s, const CommandInput& in) {
    if (!Input::isKnownKey(in.text(0))) {
        throw ScriptError("'" + in.text(0) +
                          "' is not a key name (a..z, 0..9, space, escape, return, up, down, "
                          "left, right, tab, backspace, left shift, keypad0..keypad9, f1..f12, ...)");
    }
    // As the window's keyboard: the input service (key shortcuts, game code) and the driving keys.
    KeyboardDriving(&s.input("key"), s.host().services().vehicles).key(in.text(0), in.text(1) == "down");
}

void axis(ConsoleSession& s, const CommandInput& in) { s.input("axis").setAxis(in.text(0), static_cast<float>(in[1].number)); }

void drive(ConsoleSession& s, const CommandInput& in) {
    VehicleController* vehicle = s.vehicles("drive").activeVehicle();
    if (!vehicle) throw ScriptError("there is no active player vehicle");
    // Held until the next `drive`; the vehicle clamps each to its range (the brake to 0..1).
    vehicle->setInputs(static_cast<float>(in[0].number), static_cast<float>(in[1].number), static_cast<float>(in[2].number));
}

void move(ConsoleSession& s, const CommandInput& in) {
    SceneObject& o = s.address().object(in.text(0));
    // Setting the transform from outside the physics write-back teleports the object's rigid body.
    o.transform().setPosition({static_cast<float>(in[1].number), static_cast<float>(in[2].number), static_cast<float>(in[3].number)});
}

void moveTo(ConsoleSession& s, const CommandInput& in) {
    SceneObject& o = s.address().object(in.text(0));
    const SceneObject& other = s.address().object(in.text(1));
    o.transform().setPosition(other.transform().position());
}

}  // namespace engine::console_commands
