/*
 * Each frame compares the vehicle system's control mode with three object lists, switching on the
 * matching list and switching off the other two.
 */
#include "control_mode_panels.h"

#include "platform/runtime/runtime.h"
#include "vehicle_system.h"

namespace engine {

namespace {
void showAll(const std::vector<Ref<SceneObject>>& objects, bool shown) {
    for (const auto& o : objects) {
        // Touching only objects whose state differs makes the per-frame call cheap while the mode
        // stays the same.
        if (o && o->activeSelf() != shown) o->setActive(shown);
    }
}
}  // namespace

void ControlModePanels::apply() {
    const VehicleSystem* vehicles = services().vehicles;
    // Without a vehicle system the objects keep their present state.
    if (!vehicles) return;
    const ControlMode mode = vehicles->controlMode();
    showAll(touchButtons, mode == ControlMode::TouchButtons);
    showAll(tilt, mode == ControlMode::Tilt);
    showAll(steeringWheel, mode == ControlMode::SteeringWheel);
}

}  // namespace engine
