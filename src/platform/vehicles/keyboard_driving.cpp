/*
 * Turns key events into driving commands by comparing whether a control was held before and after
 * the input service learns of the event. Names map to controls through controlOf, and held asks
 * the input service about the names of one control. The order read, set, read again is what
 * reveals a change.
 */
#include "keyboard_driving.h"

#include <algorithm>
#include <cctype>
#include <iterator>

#include "platform/input/input.h"
#include "vehicle_system.h"

namespace engine {

namespace {
std::string lower(std::string text) {
    // tolower is undefined for negative values, hence the unsigned char.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}
}  // namespace

KeyboardDriving::Control KeyboardDriving::controlOf(const std::string& name) {
    const std::string key = lower(name);
    if (key == "up" || key == "w") return kGas;
    if (key == "down" || key == "s" || key == "space") return kBrake;
    if (key == "left" || key == "a") return kLeft;
    if (key == "right" || key == "d") return kRight;
    return kNone;
}

bool KeyboardDriving::held(Control control) const {
    // Must list every name controlOf knows, else holding that key would not count.
    static constexpr const char* kKeys[] = {"up", "w", "down", "s", "space", "left", "a", "right", "d"};
    return std::any_of(std::begin(kKeys), std::end(kKeys),
                       [&](const char* key) { return controlOf(key) == control && mInput->getKey(key); });
}

void KeyboardDriving::key(const std::string& name, bool down) {
    const Control control = controlOf(name);
    if (!mInput) return;
    // With W held, pressing up finds the gas held before and after, so nothing is sent.
    const bool was = control != kNone && held(control);
    mInput->setKey(name, down);
    if (control == kNone) return;
    const bool now = held(control);
    if (!mVehicles || was == now) return;
    switch (control) {
    case kGas: mVehicles->setAccelerator(now); break;
    case kBrake: mVehicles->setBrake(now); break;
    case kLeft:
    case kRight: {
        if (control == kLeft)
            mVehicles->setLeft(now);
        else
            mVehicles->setRight(now);
        // Left and right together give 1 - 1 = 0, a centred wheel; releasing left then gives 1,
        // full lock right.
        const int steer = (held(kRight) ? 1 : 0) - (held(kLeft) ? 1 : 0);
        mVehicles->setWheelAngle(static_cast<float>(steer) * mVehicles->maxWheelAngle);
        break;
    }
    default: break;
    }
}

}  // namespace engine
