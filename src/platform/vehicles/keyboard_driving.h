#pragma once
// The keyboard's stand-in for the touch driving controls of the vehicle package, by key name (the
// names of input/input.h): up or W is the accelerator, down, S or space the brake (which reverses
// once stopped), left/right or A/D steer, in each control mode (the buttons, and the wheel at full
// lock). The window's keyboard and the automation console's `key` command both come through here.
//
// Which keys are held is the input service's to know; only changes are passed on to the vehicle
// package, so a finger on the screen's pedals is not overridden by keys that are not held, and a
// key reported down twice (a repeat) counts once.
#include <string>

namespace engine {

class Input;
class VehicleSystem;

class KeyboardDriving {
public:
    KeyboardDriving(Input* input, VehicleSystem* vehicles) : mInput(input), mVehicles(vehicles) {}

    // A key went down or up: tells the input service, then drives if it is a driving key.
    void key(const std::string& name, bool down);

private:
    enum Control { kGas, kBrake, kLeft, kRight, kNone };
    static Control controlOf(const std::string& name);
    bool held(Control control) const;

    Input* mInput;
    VehicleSystem* mVehicles;
};

}  // namespace engine
