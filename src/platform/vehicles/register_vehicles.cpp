/*
 * Ties text names to the fields and methods of four component types, so that scene files can fill
 * them in and event bindings can call them. Each add call starts one type and the chained calls
 * extend it. The strings are what scenes store, so renaming one breaks existing scenes even though
 * the C++ still compiles.
 */
#include "register_vehicles.h"

#include "control_mode_panels.h"
#include "mobile_controls.h"
#include "platform/registry/registry.h"
#include "vehicle_camera.h"
#include "vehicle_controller.h"

namespace engine {

void registerVehicleComponents(Registry& registry) {
    // The wheel lists are alternatives: with four or more entries in wheels, wheelPositions is not
    // read. currentSpeed is state rather than a setting, so a value given by a scene lasts only
    // until the vehicle first runs.
    registry.add<VehicleController>("VehicleController")
        .field("mass", &VehicleController::mass)
        .field("engineForce", &VehicleController::engineForce)
        .field("topSpeed", &VehicleController::topSpeed)
        .field("cameraScale", &VehicleController::cameraScale)
        .field("reverseSpeed", &VehicleController::reverseSpeed)
        .field("grip", &VehicleController::grip)
        .field("brakeForce", &VehicleController::brakeForce)
        .field("rollingResistance", &VehicleController::rollingResistance)
        .field("steerAngle", &VehicleController::steerAngle)
        .field("steerSpeed", &VehicleController::steerSpeed)
        .field("driveWheels", &VehicleController::driveWheels)
        .field("wheels", &VehicleController::wheels)
        .field("wheelPositions", &VehicleController::wheelPositions)
        .field("wheelRadius", &VehicleController::wheelRadius)
        .field("suspensionRestLength", &VehicleController::suspensionRestLength)
        .field("suspensionStiffness", &VehicleController::suspensionStiffness)
        .field("suspensionDamping", &VehicleController::suspensionDamping)
        .field("rollInfluence", &VehicleController::rollInfluence)
        .field("playerVehicle", &VehicleController::playerVehicle)
        .field("currentSpeed", &VehicleController::currentSpeed);

    // Only settings are listed; the smoothed heading and the obstacle reach stay private to the
    // camera, which works them out as it runs.
    registry.add<VehicleCamera>("VehicleCamera")
        .field("target", &VehicleCamera::target)
        .field("thirdPersonDistance", &VehicleCamera::thirdPersonDistance)
        .field("thirdPersonHeight", &VehicleCamera::thirdPersonHeight)
        .field("thirdPersonPitch", &VehicleCamera::thirdPersonPitch)
        .field("headingDamping", &VehicleCamera::headingDamping)
        .field("obstacleRadius", &VehicleCamera::obstacleRadius)
        .field("obstacleReturnDamping", &VehicleCamera::obstacleReturnDamping);

    // Has fields but no methods, because the component polls the mode instead of being told about
    // it.
    registry.add<ControlModePanels>("ControlModePanels")
        .field("touchButtons", &ControlModePanels::touchButtons)
        .field("tilt", &ControlModePanels::tilt)
        .field("steeringWheel", &ControlModePanels::steeringWheel);

    // Has methods but no fields, the reverse of the panels above. The methods without an argument
    // suit press and release events, while steeringWheel receives the binding's fixed arg or the
    // event's own number: a slider at 30 steers 30 degrees to the right.
    registry.add<MobileControls>("MobileControls")
        .method("acceleratorDown", &MobileControls::acceleratorDown)
        .method("acceleratorUp", &MobileControls::acceleratorUp)
        .method("brakeDown", &MobileControls::brakeDown)
        .method("brakeUp", &MobileControls::brakeUp)
        .method("leftDown", &MobileControls::leftDown)
        .method("leftUp", &MobileControls::leftUp)
        .method("rightDown", &MobileControls::rightDown)
        .method("rightUp", &MobileControls::rightUp)
        .method("steeringWheel", &MobileControls::steeringWheel);
}

}  // namespace engine
