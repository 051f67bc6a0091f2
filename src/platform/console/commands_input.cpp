// Commands that give input as a person would: UI controls, keys and axes, driving, moving objects.
#include "command_handlers.h"
#include "console_error.h"
#include "console_session.h"
#include "platform/input/input.h"
#include "platform/object/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "platform/vehicles/vehicle_controller.h"
#include "platform/vehicles/vehicle_system.h"

namespace engine::console_commands {

// The event system decides whether a control takes the input (active, enabled, interactable);
// when it does not, nothing happens, as for a person tapping a dead button.
void click(ConsoleSession& s, const CommandInput& in) {
    s.ui("click").click(s.address().objectComponent<Button>(in.text(0), "Button"));
}

void buttonDown(ConsoleSession& s, const CommandInput& in) {
    s.ui("down").press(s.address().objectComponent<Button>(in.text(0), "Button"));
}

void buttonUp(ConsoleSession& s, const CommandInput& in) {
    s.ui("up").release(s.address().objectComponent<Button>(in.text(0), "Button"));
}

void toggle(ConsoleSession& s, const CommandInput& in) {
    s.ui("toggle").setToggle(s.address().objectComponent<Toggle>(in.text(0), "Toggle"), in.text(1) == "on");
}

void slider(ConsoleSession& s, const CommandInput& in) {
    s.ui("slider").setSlider(s.address().objectComponent<Slider>(in.text(0), "Slider"), static_cast<float>(in[1].number));
}

void key(ConsoleSession& s, const CommandInput& in) { s.input("key").setKey(in.text(0), in.text(1) == "down"); }

void axis(ConsoleSession& s, const CommandInput& in) {
    s.input("axis").setAxis(in.text(0), static_cast<float>(in[1].number));
}

void drive(ConsoleSession& s, const CommandInput& in) {
    VehicleController* vehicle = s.vehicles("drive").activeVehicle();
    if (!vehicle) throw ScriptError("there is no active player vehicle");
    // Held until the next `drive`; the vehicle clamps each to its range (the brake to 0..1).
    vehicle->setInputs(static_cast<float>(in[0].number), static_cast<float>(in[1].number),
                       static_cast<float>(in[2].number));
}

void move(ConsoleSession& s, const CommandInput& in) {
    SceneObject& o = s.address().object(in.text(0));
    // Setting the transform from outside the physics write-back teleports the object's rigid body.
    o.transform().setPosition({static_cast<float>(in[1].number), static_cast<float>(in[2].number),
                               static_cast<float>(in[3].number)});
}

void moveTo(ConsoleSession& s, const CommandInput& in) {
    SceneObject& o = s.address().object(in.text(0));
    const SceneObject& other = s.address().object(in.text(1));
    o.transform().setPosition(other.transform().position());
}

} // namespace engine::console_commands
