// GameLogic's in-level settings and driving aids: control modes, sound and music toggles, the camera
// views and the implement buttons.
#include "level/game_logic.h"

#include <array>

#include "level/implement_hitch.h"
#include "platform/core/log.h"
#include "platform/graphics/sprite.h"
#include "platform/physics/box_collider.h"
#include "platform/runtime/runtime.h"
#include "platform/store/settings_store.h"
#include "platform/ui/image.h"
#include "platform/ui/toggle.h"
#include "platform/vehicles/vehicle_camera.h"
#include "platform/vehicles/vehicle_controller.h"
#include "platform/vehicles/vehicle_system.h"
#include "state/control_names.h"
#include "state/sound_settings.h"
#include "state/stored_keys.h"

namespace game {

namespace {

struct CameraView {
    float distance;
    float height;
    float pitch;  // degrees
};

// For a tractor; the camera scales distance and height by the vehicle's size (its cameraScale).
// The chase view keeps the vehicle with its implement in the lower middle of the picture and the
// horizon about a third from the top: with the level camera's 58 degree picture the line of sight is
// pitched 13 degrees down, so the vehicle itself lies 22 degrees below the eye.
constexpr CameraView kDefaultView{11.0f, 4.5f, 13.0f};
// The views cameraChange steps through, each visibly its own: a close, low chase for the feel of
// driving; a high view from behind, almost straight down, for lining up lanes; a high, wide view that
// shows the field's progress; and the default chase the level opens with, so four presses come back
// to where the player started and no view of the round repeats another. After the last it starts
// again.
constexpr std::array<CameraView, 4> kCycle{{{6.5f, 2.4f, 9.0f}, {6.0f, 30.0f, 75.0f}, {18.0f, 17.0f, 42.0f}, kDefaultView}};

void disableBox(const engine::Ref<engine::SceneObject>& zone) {
    if (!zone) return;
    if (auto* box = zone->getComponent<engine::BoxCollider>()) box->setEnabled(false);
}

// Writes an on/off switch to its key and shows the matching icon. No volume changes here: the menus
// apply the stored value.
void storeSwitch(engine::SettingsStore& store, const char* key, const engine::Ref<engine::Toggle>& toggle,
                 const engine::Ref<engine::Image>& icon, const engine::AssetRef<engine::Sprite>& on,
                 const engine::AssetRef<engine::Sprite>& off) {
    if (!toggle) return;
    const bool isOn = toggle->isOn();
    store.setInt(key, isOn ? keys::kOn : keys::kOff);
    setSprite(icon, isOn ? on : off);
}

}  // namespace

void GameLogic::setControlButtons(const engine::AssetRef<engine::Sprite>& tilt, const engine::AssetRef<engine::Sprite>& touch,
                                  const engine::AssetRef<engine::Sprite>& steer) {
    setSprite(TiltButton, tilt);
    setSprite(TouchButton, touch);
    setSprite(SteerButton, steer);
}

void GameLogic::highlightControlMode() {
    // The mode lives in the vehicle package and outlives a scene load (a restart): the pause screen
    // shows that mode, not the one its scene file was drawn with.
    const engine::VehicleSystem* vehicles = services().vehicles;
    if (!vehicles) return;
    switch (vehicles->controlMode()) {
    case engine::ControlMode::Tilt: setControlButtons(TiltYellowSprite, TouchORignal, SteerORignal); break;
    case engine::ControlMode::TouchButtons: setControlButtons(TiltORignal, TouchYellowSprite, SteerORignal); break;
    case engine::ControlMode::SteeringWheel: setControlButtons(TiltORignal, TouchORignal, SteerYellowSprite); break;
    }
}

void GameLogic::ChangeControls(const std::string& ControlName) {
    playOneShot(UiSound);
    engine::VehicleSystem* vehicles = services().vehicles;
    if (ControlName == controls::kTilt) {
        if (vehicles) vehicles->setControlMode(engine::ControlMode::Tilt);
        setControlButtons(TiltYellowSprite, TouchORignal, SteerORignal);
    } else if (ControlName == controls::kTouch) {
        if (vehicles) vehicles->setControlMode(engine::ControlMode::TouchButtons);
        setControlButtons(TiltORignal, TouchYellowSprite, SteerORignal);
    } else if (ControlName == controls::kSteering) {
        if (vehicles) vehicles->setControlMode(engine::ControlMode::SteeringWheel);
        setControlButtons(TiltORignal, TouchORignal, SteerYellowSprite);
    }
}

void GameLogic::SoundSpriteChecfFun() {
    storeSwitch(prefs(), keys::kSound, SoundToggle, SoundImage, OnSOUNDSprite, OffSOUNDSprite);
    SoundSettings::apply(services());
}

void GameLogic::MusicSpriteChecfFun() {
    storeSwitch(prefs(), keys::kMusic, MusicToggle, MusicImage, OnMUSICSprite, OFFMUSICSprite);
    SoundSettings::apply(services());
}

void GameLogic::applyCameraView(float distance, float height, float pitch) {
    if (!vehicleCamera) return;
    vehicleCamera->thirdPersonDistance = distance;
    vehicleCamera->thirdPersonHeight = height;
    vehicleCamera->thirdPersonPitch = pitch;
}

void GameLogic::DelayCheck() { applyCameraView(kDefaultView.distance, kDefaultView.height, kDefaultView.pitch); }

void GameLogic::cameraChange() {
    playOneShot(UiSound);
    const int view = CameraCounter;
    ++CameraCounter;
    // A counter the scene starts at 4 or more never matches a view again; it only grows.
    if (view < 0 || view >= static_cast<int>(kCycle.size())) return;
    const CameraView& v = kCycle[static_cast<std::size_t>(view)];
    applyCameraView(v.distance, v.height, v.pitch);
    if (view == static_cast<int>(kCycle.size()) - 1) CameraCounter = 0;
}

ImplementHitch* GameLogic::activeVehicleImplement() const {
    engine::VehicleSystem* vehicles = services().vehicles;
    engine::VehicleController* vehicle = vehicles ? vehicles->activeVehicle() : nullptr;
    return vehicle ? vehicle->gameObject().getComponent<ImplementHitch>() : nullptr;
}

// The implement only attaches at the loose implement and detaches in the detach zone; the
// cultivator logic checks that. The buttons' own effects below happen either way.
void GameLogic::AttachToTractor() {
    if (ImplementHitch* implement = activeVehicleImplement()) implement->attachImplement();
    if (DEattachButton) DEattachButton->setActive(false);
}

void GameLogic::DeAttachToTractor() {
    if (ImplementHitch* implement = activeVehicleImplement()) implement->detachImplement();
    disableBox(SceneObjToDEAttach);
}

void GameLogic::DelayTurnOff() { disableBox(SceneObjToAttach); }

}  // namespace game
