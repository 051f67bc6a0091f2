/*
 * Runs the main menu: its panels, the sound, music and control settings, the coin display and the
 * outgoing links. Settings follow one pattern: a handler writes the new value to the settings
 * store or the vehicle system, then a check method reads it back and repaints the buttons, so the
 * display follows the stored state. Start runs the same checks once to bring the screen in line.
 * SettingPanel, SettingsClose, Quit and QuitNo change panels through switchPanels.
 */
#include "menus/main_menu_controller.h"

#include "ads/ads_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/graphics/sprite.h"
#include "platform/runtime/runtime.h"
#include "platform/store/settings_store.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/vehicles/vehicle_system.h"
#include "state/control_names.h"
#include "state/links.h"
#include "state/scene_flow.h"
#include "state/sound_settings.h"
#include "state/stored_keys.h"

namespace game {

namespace {

constexpr float kMenuNoticeSeconds = 1.3f;

}  // namespace

void MainMenuController::Start() {
    AdsManager::ask(runtime(), &AdsManager::ShowSmallBanner);
    SoundSpriteChecK();
    MusicSpriteChecK();
    ChecCurrentControl();
    // Time scale belongs to the runtime and not to this scene, so a value set elsewhere, such as a
    // paused 0, would otherwise carry over and hold up scaled time here.
    runtime().time().setTimeScale(1.0f);
    coinvar = services().prefs->getInt(keys::kCoins);
    if (coins) coins->text = std::to_string(coinvar);
    SoundSource = gameObject().getComponent<engine::AudioSource>();
    // Keeps the scene's own wording before Quit can overwrite it, so the normal message can be put
    // back later.
    if (QuitMessage) mSavedMessage = QuitMessage->text;
}

// The source is found in Start on this same object; without one, clicks are silent and the
// handlers still do their work.
void MainMenuController::click() {
    if (SoundSource) SoundSource->playOneShot(ClickSound);
}

// Sets all three panels at once, so a caller can't leave an old one open. Callers pass true for
// exactly one of them.
void MainMenuController::switchPanels(bool menu, bool settings, bool quit) {
    setActive(MenuPanel, menu);
    setActive(Setings, settings);
    setActive(QuitPanel, quit);
}

void MainMenuController::StartGame() {
    click();
    setActive(QuitPanel, false);
    flow::go(runtime(), flow::Move::MenuToLevelSelect);
}

void MainMenuController::SettingPanel() {
    click();
    switchPanels(false, true, false);
}

void MainMenuController::SettingsClose() {
    click();
    switchPanels(true, false, false);
}

void MainMenuController::Quit() {
    click();
    switchPanels(false, false, true);
    // Never promise what the store cannot keep: a store fallen back to memory or read-only loses this run.
    if (QuitMessage) {
        const engine::SettingsStore* prefs = services().prefs;
        // The text is chosen afresh each time the panel opens, so a warning from an earlier
        // opening does not stick once writes are being saved again. With no store at all the
        // scene's own message is used.
        QuitMessage->text = !prefs || prefs->savesWrites() ? mSavedMessage : std::string(engine::SettingsStore::kCannotSaveMessage) + ".";
    }
    AdsManager::ask(runtime(), &AdsManager::ShowSecondaryInterstitial);
}

void MainMenuController::QuitYes() {
    click();
    runtime().quit();
}

void MainMenuController::QuitNo() {
    click();
    switchPanels(true, false, false);
}

// A name that matches none of the three leaves the mode as it was. The buttons are then repainted
// from the vehicle system's actual mode and not from the name, so an unknown name can't highlight
// the wrong button.
void MainMenuController::ChangeControls(const std::string& ControlName) {
    click();
    if (engine::VehicleSystem* vehicles = services().vehicles) {
        if (ControlName == controls::kTilt)
            vehicles->setControlMode(engine::ControlMode::Tilt);
        else if (ControlName == controls::kTouch)
            vehicles->setControlMode(engine::ControlMode::TouchButtons);
        else if (ControlName == controls::kSteering)
            vehicles->setControlMode(engine::ControlMode::SteeringWheel);
    }
    ChecCurrentControl();
}

void MainMenuController::ChecCurrentControl() {
    const engine::VehicleSystem* vehicles = services().vehicles;
    if (!vehicles) return;
    // Each case sets all three sprites, one highlighted and two plain, because the previously
    // highlighted button is not remembered. A new control mode needs its own case, and the others
    // need its button reset.
    switch (vehicles->controlMode()) {
    case engine::ControlMode::Tilt:
        setSprite(TiltButton, TiltYellowSprite);
        setSprite(TouchButton, TouchORignal);
        setSprite(SteerButton, SteerORignal);
        break;
    case engine::ControlMode::SteeringWheel:
        setSprite(TiltButton, TiltORignal);
        setSprite(TouchButton, TouchORignal);
        setSprite(SteerButton, SteerYellowSprite);
        break;
    case engine::ControlMode::TouchButtons:
        setSprite(TiltButton, TiltORignal);
        setSprite(TouchButton, TouchYellowSprite);
        setSprite(SteerButton, SteerORignal);
        break;
    }
}

// Shows and applies the stored sound setting. A missing key is first written as on, so a new
// player starts with sound. A value that is neither on nor off leaves the volume and the image
// unchanged, though the settings are still applied at the end.
void MainMenuController::SoundSpriteChecK() {
    engine::SettingsStore& store = *services().prefs;
    if (!store.hasKey(keys::kSound)) store.setInt(keys::kSound, keys::kOn);
    const int sound = store.getInt(keys::kSound);
    if (sound == keys::kOn) {
        if (AudioSrce) AudioSrce->volume = 1.0f;
        setSprite(SoundImage, soundOnSprite);
    } else if (sound == keys::kOff) {
        if (AudioSrce) AudioSrce->volume = 0.0f;
        setSprite(SoundImage, soundOffSprite);
    }
    SoundSettings::apply(services());
}

// The music counterpart of SoundSpriteChecK, with the same default of on; it changes no volume
// itself and leaves that to SoundSettings::apply.
void MainMenuController::MusicSpriteChecK() {
    engine::SettingsStore& store = *services().prefs;
    if (!store.hasKey(keys::kMusic)) store.setInt(keys::kMusic, keys::kOn);
    const int music = store.getInt(keys::kMusic);
    if (music == keys::kOn)
        setSprite(MusicImage, musicOnSprite);
    else if (music == keys::kOff)
        setSprite(MusicImage, musicOffSprite);
    SoundSettings::apply(services());
}

// Here the toggle widget decides the value, unlike the plain button, which inverts what is stored.
// The write has to come before the check, since the check reads the store again.
void MainMenuController::SoundSpriteChecfFun() {
    if (!SoundToggle) return;
    const bool on = SoundToggle->isOn();
    services().prefs->setInt(keys::kSound, on ? keys::kOn : keys::kOff);
    setSprite(SoundImage, on ? soundOnSprite : soundOffSprite);
    SoundSpriteChecK();
}

void MainMenuController::MusicSpriteChecfFun() {
    if (!MusicToggle) return;
    const bool on = MusicToggle->isOn();
    services().prefs->setInt(keys::kMusic, on ? keys::kOn : keys::kOff);
    setSprite(MusicImage, on ? musicOnSprite : musicOffSprite);
    MusicSpriteChecK();
}

// The plain-button variants flip the stored switch (anything but off counts as on) and show it.
void MainMenuController::storeSwitch(const char* key, bool on) { services().prefs->setInt(key, on ? keys::kOn : keys::kOff); }

void MainMenuController::SoundChangeButtonClick() {
    click();
    // The comparison yields the new state directly: a stored off compares true and is saved as on,
    // while a stored on compares false and is saved as off.
    storeSwitch(keys::kSound, services().prefs->getInt(keys::kSound) == keys::kOff);
    SoundSpriteChecK();
}

void MainMenuController::MusicChangeButtonClick() {
    click();
    storeSwitch(keys::kMusic, services().prefs->getInt(keys::kMusic) == keys::kOff);
    MusicSpriteChecK();
}

// Labels the request as the coin reward before asking for the video. No coins are added here;
// without an ad manager the player gets the short notice instead.
void MainMenuController::Get500Coin() {
    AdsManager* ads = AdsManager::instance(runtime()).get();
    if (!ads) {
        runtime().log().error("MainMenuController: no ad manager (the start-up scene creates it)");
        RewardedADNot();
        return;
    }
    ads->type = kCoinRewardVideo;
    ads->ShowRewardedAdPrimary();
}

void MainMenuController::RewardedADNot() {
    setActive(NotAvaliable, true);
    // The method is looked up by this name after the delay, so the string and RewardedADNotOff
    // must be renamed together.
    invoke("RewardedADNotOff", kMenuNoticeSeconds);
}

void MainMenuController::RewardedADNotOff() { setActive(NotAvaliable, false); }

// Reads the store and not coinvar, which is filled once in Start, so a balance changed since then
// is shown correctly.
void MainMenuController::ShowCoins() {
    if (coins) coins->text = std::to_string(services().prefs->getInt(keys::kCoins));
}

void MainMenuController::Rate_this_Game() { links::open(runtime(), links::kRate); }
void MainMenuController::more_Games() { links::open(runtime(), links::kMoreGames); }
void MainMenuController::Privacy_policy() { links::open(runtime(), links::kPrivacy); }

}  // namespace game
