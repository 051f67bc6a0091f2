/*
 * Unlocks level buttons from stored progress and sends a pressed button to its scene. Start opens
 * the buttons up to the stored "clear" value; the level buttons share levelclickall, which turns
 * the selected object's name into a number and hands it to choose(). That method checks that the
 * route exists, stores the level and starts the load, either straight to the level or by way of
 * the vehicle selection, which reads the stored level back. The older list is a second panel that
 * swaps places with the main one.
 */
#include "menus/levenew.h"

#include <string>

#include "ads/ads_manager.h"
#include "menus/menu_sound.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/log.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/services.h"
#include "platform/store/settings_store.h"
#include "platform/system/system.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "state/loading_progress.h"
#include "state/scene_flow.h"
#include "state/scene_names.h"
#include "state/stored_keys.h"

namespace game {

namespace {
// Playback speeds for the loading panel's animator: the first when the level loads directly, the
// second when the vehicle selection comes in between.
constexpr float kFlownLoadingSpeed = 3.0f;
constexpr float kGroundLoadingSpeed = 8.0f;
}  // namespace

void levenew::Start() {
    engine::SettingsStore& store = *services().prefs;
    // A first visit writes 1, so the read below never depends on the store's default for an absent
    // key.
    if (!store.hasKey(keys::kClear)) store.setInt(keys::kClear, 1);
    menus::applySoundSetting(store, AudioSrce);
    if (engine::AudioSystem* audio = services().audio) audio->setListenerPaused(false);
    Clearupto = store.getInt(keys::kClear);
    // Levels 2 to "clear": a value past the last button (11 once level 10 is cleared) unlocks them all.
    for (int k = 0; k + 1 < Clearupto; ++k) {
        // Icon k and button k + 1 belong to the same level. With "clear" at 3 the loop runs for k
        // = 0 and 1, which frees levels 2 and 3; with "clear" at 1 it does not run, and level 1's
        // button stays as the scene set it.
        const auto index = static_cast<std::size_t>(k);
        if (index >= img.size() || index + 1 >= btn.size()) break;
        if (img[index]) img[index]->setEnabled(false);
        if (btn[index + 1]) btn[index + 1]->interactable = true;
        j = k;
        tmp = k + 1;
    }
    AdsManager::ask(runtime(), &AdsManager::ShowSmallBanner);
}

// One handler serves the level buttons by asking the UI which object is selected, so the object
// names carry the level numbers and must stay parseable. No UI, no selection, an unreadable name
// or a number out of range ends in the log and changes nothing.
void levenew::levelclickall() {
    engine::SceneObject* pressed = services().ui ? services().ui->selectedObject() : nullptr;
    const auto level = pressed ? scenes::levelNumberOf(pressed->name()) : std::nullopt;
    if (!level || !flow::isLevel(*level)) {
        runtime().log().error("levenew: the pressed button '" + (pressed ? pressed->name() : std::string()) +
                              "' is not a level from 1 to " + std::to_string(flow::kLevelCount));
        return;
    }
    choose(*level);
}

void levenew::choose(int level) {
    const flow::Move move = flow::levelChoice(level);
    const std::string scene = scenes::levelScene(level);
    // A direct move needs only the level's own scene; the other route also needs the vehicle
    // selection scene, since that is the one loaded next.
    const bool routeThere = move == flow::Move::LevelSelectToLevel || flow::sceneExists(runtime(), scenes::kCarSelection);
    if (!flow::sceneExists(runtime(), scene) || !routeThere) {
        // Not in this build: stay on this screen with a word to the player rather than leave it.
        runtime().log().error("levenew: level " + scene + " has no scene to load; staying in the level selection");
        if (engine::SystemServices* system = services().system) system->showToast("Level " + scene + " is coming soon!");
        return;
    }
    if (LoadingObj) LoadingObj->setActive(true);
    // Stored only once the checks have passed, so a refused choice leaves the earlier level in
    // place. It must precede the scene change because the vehicle selection reads this key to know
    // which level to load.
    services().prefs->setInt(keys::kLevel, level);
    if (LevelLoadingSpeedAnimator) {
        LevelLoadingSpeedAnimator->speed = move == flow::Move::LevelSelectToLevel ? kFlownLoadingSpeed : kGroundLoadingSpeed;
    }
    auto load = flow::go(runtime(), move, scene);
    if (LoadingBar) LoadingBar->track(std::move(load));
    AdsManager::ask(runtime(), &AdsManager::ShowStaticInterstitialAd);
}

void levenew::back() {
    if (AudioSrce) AudioSrce->play();
    flow::go(runtime(), flow::Move::LevelSelectToMenu);
}

}  // namespace game

namespace game {

void levenew::OpenOlderList() {
    if (AudioSrce) AudioSrce->play();
    if (OlderList) OlderList->setActive(true);
    if (MainPanel) MainPanel->setActive(false);  // its back key must not act under the open list
}

// Reverses OpenOlderList, giving the level buttons back when the list closes.
void levenew::CloseOlderList() {
    if (AudioSrce) AudioSrce->play();
    if (OlderList) OlderList->setActive(false);
    if (MainPanel) MainPanel->setActive(true);
}

}  // namespace game
