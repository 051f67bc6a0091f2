// Commands that give input as a person would: UI controls, keys and axes, driving, moving objects.
#include <algorithm>
#include <cctype>
#include <optional>

#include "command_handlers.h"
#include "console_error.h"
#include "console_session.h"
#include "platform/host/host.h"
#include "platform/input/input.h"
#include "platform/object/scene_object.h"
#include "platform/sdk/ads_sdk.h"
#include "platform/touch/touch_screen.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "platform/vehicles/keyboard_driving.h"
#include "platform/vehicles/vehicle_controller.h"
#include "platform/vehicles/vehicle_system.h"

namespace engine::console_commands {

namespace {

// The control a script names, if a finger could press it now; the reason as a failed check if not.
template <typename Control>
Control& reachable(ConsoleSession& s, const CommandInput& in, const char* command, const char* type) {
    Control& control = s.address().objectComponent<Control>(in.text(0), type);
    if (const auto why = s.touch(command).whyUnreachable(control)) {
        throw CheckFailure(std::string(type) + " '" + in.text(0) + "' " + *why);
    }
    return control;
}

// A point given in the window's pixels (origin top-left, as a screenshot shows it) on the UI's screen.
glm::vec2 screenPoint(ConsoleSession& s, const CommandInput& in, const char* command) {
    const glm::vec2 screen = s.ui(command).screenSize();
    const auto x = static_cast<float>(in[0].number), y = static_cast<float>(in[1].number);
    if (x < 0.0f || y < 0.0f || x >= screen.x || y >= screen.y) {
        throw ScriptError(std::string(command) + ": " + in.text(0) + "," + in.text(1) + " is off the screen of " +
                          std::to_string(static_cast<int>(screen.x)) + "x" + std::to_string(static_cast<int>(screen.y)) + " pixels");
    }
    return {x, screen.y - y};
}

// Presses the shown full-screen ad's or form's button with `role`, as a finger at its centre.
void pressAdButton(ConsoleSession& s, ads::AdRect::Role role, const char* command, const std::string& what) {
    if (s.touch(command).tapAdButton(role)) return;
    const ads::ShownAd* shown = s.ads(command).screen().shown();
    throw CheckFailure(
        std::string(command) + ": there is no " + what + " on the screen (" +
        (shown ? std::string("the ") + ads::shownKindName(shown->kind) + " is up" : std::string("no full-screen ad or form is up")) + ")");
}

}  // namespace

void click(ConsoleSession& s, const CommandInput& in) {
    Button& button = reachable<Button>(s, in, "click", "Button");
    s.touch("click").tap(button);
}

void buttonDown(ConsoleSession& s, const CommandInput& in) {
    Button& button = reachable<Button>(s, in, "down", "Button");
    s.touch("down").hold(button);
}

void buttonUp(ConsoleSession& s, const CommandInput& in) {
    // A held button gets its release even if it was locked or covered meanwhile, as under a lifted finger.
    Button& button = s.address().objectComponent<Button>(in.text(0), "Button");
    TouchScreen& touch = s.touch("up");
    if (touch.lift(button)) return;
    if (button.isPressed() && button.isActiveAndEnabled()) {
        s.ui("up").release(button);
        return;
    }
    if (const auto why = touch.whyUnreachable(button)) throw CheckFailure("Button '" + in.text(0) + "' " + *why);
    throw CheckFailure("Button '" + in.text(0) + "' is not held down (press it with `down` first)");
}

void toggle(ConsoleSession& s, const CommandInput& in) {
    Toggle& control = reachable<Toggle>(s, in, "toggle", "Toggle");
    // A finger can only flip a toggle: one already in the asked state is left alone.
    if (control.isOn() != (in.text(1) == "on")) s.touch("toggle").tap(control);
}

void slider(ConsoleSession& s, const CommandInput& in) {
    Slider& control = s.address().objectComponent<Slider>(in.text(0), "Slider");
    // The finger lands on the track where that value lies and lets go there.
    if (const auto why = s.touch("slider").slide(control, static_cast<float>(in[1].number))) {
        throw CheckFailure("Slider '" + in.text(0) + "' " + *why);
    }
}

void tap(ConsoleSession& s, const CommandInput& in) {
    const glm::vec2 point = screenPoint(s, in, "tap");
    TouchScreen& touch = s.touch("tap");
    const TouchScreen::Hit hit = touch.at(point);
    constexpr int kTapFinger = 998;
    touch.pointerDown(kTapFinger, point);
    touch.pointerUp(kTapFinger, point);
    s.print("tap " + in.text(0) + " " + in.text(1) + " " + (hit.what.empty() ? std::string("nothing") : hit.what));
}

void closeAd(ConsoleSession& s, const CommandInput&) {
    pressAdButton(s, ads::AdRect::Role::Close, "closead", "full-screen ad's close button");
}

void answerConsent(ConsoleSession& s, const CommandInput& in) {
    const std::string& answer = in.text(0);
    const ads::AdRect::Role role = answer == "accept"   ? ads::AdRect::Role::Accept
                                   : answer == "refuse" ? ads::AdRect::Role::Refuse
                                                        : ads::AdRect::Role::Dismiss;
    pressAdButton(s, role, "answerconsent", "consent form");
}

void key(ConsoleSession& s, const CommandInput& in) {
    if (!Input::isKnownKey(in.text(0))) {
        throw ScriptError("'" + in.text(0) +
                          "' is not a key name (a..z, 0..9, space, escape, return, up, down, "
                          "left, right, tab, backspace, left shift, keypad0..keypad9, f1..f12, ...)");
    }
    // As the window's keyboard: a full-screen ad or form takes every key that goes down (Back closes
    // it), though a key let go still reaches the game; otherwise the input service (key shortcuts,
    // game code) and the driving keys.
    const bool down = in.text(1) == "down";
    if (TouchScreen* touch = s.host().services().touch; down && touch && touch->adLayerTakesInput()) {
        std::string name = in.text(0);
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (name == "escape") touch->back();
        return;
    }
    KeyboardDriving(&s.input("key"), s.host().services().vehicles).key(in.text(0), down);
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
