/*
 * Forwards each control event straight to a setter of the vehicle system and stores nothing
 * itself, so the pressed state lives in one shared place.
 */
#include "mobile_controls.h"

#include "platform/runtime/runtime.h"
#include "vehicle_system.h"

namespace engine {

namespace {
// Runs fn only when the services hold a vehicle system; otherwise the event is dropped.
template <class Fn>
void withSystem(Component& c, Fn&& fn) {
    if (VehicleSystem* system = c.services().vehicles) fn(*system);
}
}  // namespace

void MobileControls::acceleratorDown() {
    withSystem(*this, [](VehicleSystem& s) { s.setAccelerator(true); });
}
void MobileControls::acceleratorUp() {
    withSystem(*this, [](VehicleSystem& s) { s.setAccelerator(false); });
}
void MobileControls::brakeDown() {
    withSystem(*this, [](VehicleSystem& s) { s.setBrake(true); });
}
void MobileControls::brakeUp() {
    withSystem(*this, [](VehicleSystem& s) { s.setBrake(false); });
}
void MobileControls::leftDown() {
    withSystem(*this, [](VehicleSystem& s) { s.setLeft(true); });
}
void MobileControls::leftUp() {
    withSystem(*this, [](VehicleSystem& s) { s.setLeft(false); });
}
void MobileControls::rightDown() {
    withSystem(*this, [](VehicleSystem& s) { s.setRight(true); });
}
void MobileControls::rightUp() {
    withSystem(*this, [](VehicleSystem& s) { s.setRight(false); });
}
// Takes an int because bindings carry whole numbers or text, so a slider's value arrives already
// rounded.
void MobileControls::steeringWheel(int degrees) {
    withSystem(*this, [degrees](VehicleSystem& s) { s.setWheelAngle(static_cast<float>(degrees)); });
}

// A button hidden while pressed may never send its release event.
void MobileControls::OnDisable() {
    withSystem(*this, [](VehicleSystem& s) { s.releaseAll(); });
}

}  // namespace engine
