/*
 * Enters the air components in the engine's registry, pairing a text name for each component,
 * field and method with its C++ type or member pointer. registerAirComponents is the one function
 * here outside the anonymous namespace; it hands the same registry to three helpers, then adds the
 * last two types itself. Each add begins a chain that the field and method calls after it extend.
 * The compiler checks the member pointers but not the strings, so a misspelt name still builds,
 * and renaming a C++ member leaves its registered name unchanged.
 */
#include "air/register_air.h"

#include "air/camera_smooth_follow.h"
#include "air/drone_controller.h"
#include "air/drone_controller_by_me.h"
#include "air/heli_controller.h"
#include "air/heli_propeller.h"
#include "air/heli_sounds.h"
#include "air/sprayed_crop.h"
#include "air/throttle_hold.h"
#include "level/game_logic.h"
#include "level/look_at_guide.h"
#include "platform/audio/audio_source.h"
#include "platform/graphics/renderer.h"
#include "platform/graphics/texture.h"
#include "platform/physics/rigidbody.h"
#include "platform/registry/registry.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"

namespace game {

namespace {

// Registers the public data members of the helicopter, settings and running state alike, but only
// part of its methods: the hold buttons, throttle and spray operations. GetEngineForceValue,
// RotateAround and EngineSlowDown are left out, being plain C++ calls for the rotors, and so are
// enterWith and exitWith. fildworkdoneonheli is left out too: it returns a reference into the run
// state, so there is no member to point at.
void registerHeliController(engine::Registry& registry) {
    // Some methods do less by name than in play. FieldWorkDone changes the field's look, the
    // objective and the buttons and stops the spray, but onceTime and the run-wide flag are set by
    // countCell around that call, so a direct call leaves both as they were. StartEffectDrop sets
    // IsStarted, so cells count from then on even outside the marker volume. delay makes both
    // spray buttons unresponsive without hiding them, unlike the TurnOnSprayButton and
    // TurnffnSprayButton pair, which shows one and hides the other.
    registry.add<HeliController>("HeliController")
        .field("_heliPivot", &HeliController::_heliPivot)
        .field("speedMovPar", &HeliController::speedMovPar)
        .field("LookAtScript", &HeliController::LookAtScript)
        .field("TutorialCode", &HeliController::TutorialCode)
        .field("counterOfProgress", &HeliController::counterOfProgress)
        .field("gamemangager", &HeliController::gamemangager)
        .field("IsStarted", &HeliController::IsStarted)
        .field("onceTime", &HeliController::onceTime)
        .field("PercentageProgress", &HeliController::PercentageProgress)
        .field("ThrowEffect", &HeliController::ThrowEffect)
        .field("lastDrive", &HeliController::lastDrive)
        .field("watereffect", &HeliController::watereffect)
        .field("filedRender", &HeliController::filedRender)
        .field("fieldindication", &HeliController::fieldindication)
        .field("CultivatedTexture", &HeliController::CultivatedTexture)
        .field("StartButton", &HeliController::StartButton)
        .field("StopButton", &HeliController::StopButton)
        .field("sprayRunning", &HeliController::sprayRunning)
        .field("speedofleftright", &HeliController::speedofleftright)
        .field("upspeed", &HeliController::upspeed)
        .field("downspeed", &HeliController::downspeed)
        .field("slidval", &HeliController::slidval)
        .field("EnableControls", &HeliController::EnableControls)
        .field("MouseControl", &HeliController::MouseControl)
        .field("rightPressed", &HeliController::rightPressed)
        .field("leftPressed", &HeliController::leftPressed)
        .field("uppressed", &HeliController::uppressed)
        .field("downpressed", &HeliController::downpressed)
        .field("forwardpressed", &HeliController::forwardpressed)
        .field("backpress", &HeliController::backpress)
        .field("MaxHeight", &HeliController::MaxHeight)
        .field("MaxSpeed", &HeliController::MaxSpeed)
        .field("MaxAngle", &HeliController::MaxAngle)
        .field("_minAngle", &HeliController::_minAngle)
        .field("MaxEngineForce", &HeliController::MaxEngineForce)
        .field("CurEngineForce", &HeliController::CurEngineForce)
        .field("Acceleration", &HeliController::Acceleration)
        .field("_curAcceleration", &HeliController::_curAcceleration)
        .field("RotationSpeed", &HeliController::RotationSpeed)
        .field("TiltSpeed", &HeliController::TiltSpeed)
        .field("StabilizationForce", &HeliController::StabilizationForce)
        .field("_input", &HeliController::_input)
        .field("_anyInput", &HeliController::_anyInput)
        .field("HeliBladesHitting", &HeliController::HeliBladesHitting)
        .field("_lastPos", &HeliController::_lastPos)
        .field("_rigidbody", &HeliController::_rigidbody)
        .field("heliparcount", &HeliController::heliparcount)
        .field("HeliPar", &HeliController::HeliPar)
        .field("plane", &HeliController::plane)
        .field("_angVelocityBoost", &HeliController::_angVelocityBoost)
        .field("_forceToTakeOff", &HeliController::_forceToTakeOff)
        .field("_takeOff", &HeliController::_takeOff)
        .method("RightButton_Down", &HeliController::RightButton_Down)
        .method("RightButton_Up", &HeliController::RightButton_Up)
        .method("LeftButton_Down", &HeliController::LeftButton_Down)
        .method("LeftButton_Up", &HeliController::LeftButton_Up)
        .method("UP_Down", &HeliController::UP_Down)
        .method("UP_Up", &HeliController::UP_Up)
        .method("Down_Down", &HeliController::Down_Down)
        .method("Down_Up", &HeliController::Down_Up)
        .method("ForwardMovementDown", &HeliController::ForwardMovementDown)
        .method("ForwardMovementUP", &HeliController::ForwardMovementUP)
        .method("BackMovementDown", &HeliController::BackMovementDown)
        .method("BackMovementUP", &HeliController::BackMovementUP)
        .method("ChangingSliderValue", &HeliController::ChangingSliderValue)
        .method("TakeOffVoid", &HeliController::TakeOffVoid)
        .method("StartEffectDrop", &HeliController::StartEffectDrop)
        .method("StopEffectDrop", &HeliController::StopEffectDrop)
        .method("TurnOnSprayButton", &HeliController::TurnOnSprayButton)
        .method("TurnffnSprayButton", &HeliController::TurnffnSprayButton)
        .method("delay", &HeliController::delay)
        .method("FieldWorkDone", &HeliController::FieldWorkDone);
}

// Neither the rotor nor the sound component has a method entry: their work is done in overrides of
// engine::Component such as Start and FixedUpdate, which are virtual and need no name here.
void registerRotorAndSound(engine::Registry& registry) {
    // RotorType is an enum, and its value names come from the EnumNames specialization in
    // heli_propeller.h; a new rotor type needs an entry in that table as well as in the enum.
    registry.add<HeliPropeller>("HeliPropeller")
        .field("RotorType", &HeliPropeller::RotorType)
        .field("HeliBlades", &HeliPropeller::HeliBlades)
        .field("HitParticles", &HeliPropeller::HitParticles)
        .field("BladesBlur", &HeliPropeller::BladesBlur)
        .field("_hitForce", &HeliPropeller::_hitForce)
        .field("_heliEngineForceValue", &HeliPropeller::_heliEngineForceValue)
        .field("_hit", &HeliPropeller::_hit)
        .field("_heli", &HeliPropeller::_heli);
    // _heliEngineForceValue and _heli are also registered for HeliPropeller, but each chain points
    // at its own class's members, so the two components hold separate copies of the ratio.
    registry.add<HeliSounds>("HeliSounds")
        .field("_heliEngineForceValue", &HeliSounds::_heliEngineForceValue)
        .field("_heli", &HeliSounds::_heli);
    registry.add<ThrottleHold>("ThrottleHold")
        .field("throttle", &ThrottleHold::throttle)
        .field("value", &ThrottleHold::value)
        .method("Press", &ThrottleHold::Press)
        .method("Release", &ThrottleHold::Release);
}

// Registers two alternative drone controllers whose methods follow different rules: the first
// works with pairs of press and release calls, the second with single calls that each give one
// push.
void registerDrone(engine::Registry& registry) {
    // Both halves of each pair matter. RightButton_Down sets rightPressed and only RightButton_Up
    // clears it, so a button bound to the first alone keeps the drone moving right. The flags are
    // not counters: two Down calls followed by one Up leave the flag false.
    registry.add<dronecontrollerbyme>("dronecontrollerbyme")
        .field("rightPressed", &dronecontrollerbyme::rightPressed)
        .field("leftPressed", &dronecontrollerbyme::leftPressed)
        .field("uppressed", &dronecontrollerbyme::uppressed)
        .field("downpressed", &dronecontrollerbyme::downpressed)
        .field("forwardpressed", &dronecontrollerbyme::forwardpressed)
        .field("backwardpressed", &dronecontrollerbyme::backwardpressed)
        .field("dir", &dronecontrollerbyme::dir)
        .field("dirUpDown", &dronecontrollerbyme::dirUpDown)
        .field("dirforwardbackward", &dronecontrollerbyme::dirforwardbackward)
        .field("speed", &dronecontrollerbyme::speed)
        .field("gravity", &dronecontrollerbyme::gravity)
        .field("maxVelocityChange", &dronecontrollerbyme::maxVelocityChange)
        .method("RightButton_Down", &dronecontrollerbyme::RightButton_Down)
        .method("RightButton_Up", &dronecontrollerbyme::RightButton_Up)
        .method("LeftButton_Down", &dronecontrollerbyme::LeftButton_Down)
        .method("LeftButton_Up", &dronecontrollerbyme::LeftButton_Up)
        .method("UP_Down", &dronecontrollerbyme::UP_Down)
        .method("UP_Up", &dronecontrollerbyme::UP_Up)
        .method("Down_Down", &dronecontrollerbyme::Down_Down)
        .method("Down_Up", &dronecontrollerbyme::Down_Up)
        .method("forward_Down", &dronecontrollerbyme::forward_Down)
        .method("forward_Up", &dronecontrollerbyme::forward_Up)
        .method("back_Down", &dronecontrollerbyme::back_Down)
        .method("back_Up", &dronecontrollerbyme::back_Up);
    // The private push helper has no entry; the six direction methods are the named way in. These
    // names have no Down and Up pairing: UPMovUP and DownMovUp are two separate pushes, not the
    // press and release of one button.
    registry.add<DroneController>("DroneController")
        .field("speed", &DroneController::speed)
        .field("gravity", &DroneController::gravity)
        .field("maxVelocityChange", &DroneController::maxVelocityChange)
        .field("grounded", &DroneController::grounded)
        .field("xaxis", &DroneController::xaxis)
        .field("yaxis", &DroneController::yaxis)
        .field("zaxis", &DroneController::zaxis)
        .field("upbool", &DroneController::upbool)
        .field("downbool", &DroneController::downbool)
        .field("leftbool", &DroneController::leftbool)
        .field("rightbool", &DroneController::rightbool)
        .field("forwardbool", &DroneController::forwardbool)
        .field("reversebool", &DroneController::reversebool)
        .method("UPMovUP", &DroneController::UPMovUP)
        .method("DownMovUp", &DroneController::DownMovUp)
        .method("LeftMovUP", &DroneController::LeftMovUP)
        .method("RightMovUp", &DroneController::RightMovUp)
        .method("forwardUP", &DroneController::forwardUP)
        .method("ReverseUP", &DroneController::ReverseUP);
}

}  // namespace

// A new air component has to be reached from here, either through one of the helpers or by its own
// add, because the helpers are private to this source file.
void registerAirComponents(engine::Registry& registry) {
    registerHeliController(registry);
    registerRotorAndSound(registry);
    registerDrone(registry);
    registry.add<SprayedCrop>("SprayedCrop")
        .field("Sprayer", &SprayedCrop::Sprayer)
        .field("SprayedColor", &SprayedCrop::SprayedColor)
        .field("SwathCentre", &SprayedCrop::SwathCentre)
        .field("SwathSize", &SprayedCrop::SwathSize)
        .field("Reach", &SprayedCrop::Reach)
        .field("Fringe", &SprayedCrop::Fringe)
        .field("FadeSeconds", &SprayedCrop::FadeSeconds)
        .field("FinishSeconds", &SprayedCrop::FinishSeconds);
    // The damped heading and height, the back-off distance and the collider list are private and
    // have no entry, so only the settings and CameraCounter can be reached by name. CameraCounter
    // holds the view that the next cameraChange will take, not the one now in use.
    registry.add<CameraSmoothFollow>("CameraSmoothFollow")
        .field("target", &CameraSmoothFollow::target)
        .field("distance", &CameraSmoothFollow::distance)
        .field("height", &CameraSmoothFollow::height)
        .field("heightDamping", &CameraSmoothFollow::heightDamping)
        .field("rotationDamping", &CameraSmoothFollow::rotationDamping)
        .field("yawOffset", &CameraSmoothFollow::yawOffset)
        .field("aimHeight", &CameraSmoothFollow::aimHeight)
        .field("CameraCounter", &CameraSmoothFollow::CameraCounter)
        .method("cameraChange", &CameraSmoothFollow::cameraChange);
}

}  // namespace game
