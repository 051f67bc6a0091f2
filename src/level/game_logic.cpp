#include "level/game_logic.h"

#include "ads/ads_manager.h"
#include "level/trigger_level_fail_on_fuel.h"
#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/runtime/runtime.h"
#include "platform/store/settings_store.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "state/progress_actions.h"
#include "state/run_flags.h"
#include "state/scene_flow.h"
#include "state/scene_names.h"
#include "state/stored_keys.h"

namespace game {

namespace {

constexpr float kCellFactorBelowLevel10 = 2.43f;
constexpr float kDefaultViewDelay = 0.5f;
constexpr float kClearScreenDelay = 1.3f;
constexpr float kGoodJobSeconds = 5.0f;
constexpr float kRespawnOfferScale = 0.1f;

}  // namespace

engine::SettingsStore& GameLogic::prefs() const { return *services().prefs; }

void GameLogic::setTimeScale(float scale) { runtime().time().setTimeScale(scale); }

void GameLogic::showScreens(bool main, bool failed, bool paused, bool cleared) {
    setActive(MainCanvas, main);
    setActive(FailedCanvas, failed);
    setActive(PauseCanvas, paused);
    setActive(ClearCanvas, cleared);
}

void GameLogic::showRespawnOffer(bool offered) {
    for (const auto& control : RespawnOfferControls) setActive(control, offered);
}

void GameLogic::showObjective(std::size_t index) {
    if (index >= MsgToShow.size()) {
        runtime().log().error("GameLogic: no objective message " + std::to_string(index));
        return;
    }
    if (GameState) GameState->text = MsgToShow[index];
}

void GameLogic::playOneShot(const engine::AssetRef<engine::AudioClip>& clip) {
    if (AudioSrce) AudioSrce->playOneShot(clip);
}

void GameLogic::Start() {
    setTimeScale(1.0f);
    switchVehicleOn(prefs().getInt(keys::kCar));
    setActive(SceneObjToDEAttach, false);
    highlightControlMode();
    showObjective(0);
    const auto level = scenes::levelNumberOf(runtime().activeSceneName());
    if (!level) {
        runtime().log().error("GameLogic: scene '" + runtime().activeSceneName() +
                              "' is not named by a level number; the per-cell factor stays as set");
    } else if (*level < 10) {
        MultiplyForPercentage = kCellFactorBelowLevel10;
    }
    invoke("DelayCheck", kDefaultViewDelay);
    AdsManager::ask(runtime(), &AdsManager::ShowSmallBanner);
    // The large banner the loading screen showed belongs to the loading screens and to this level's
    // pause, failed and clear screens: play starts without it (it would come up over the HUD beside
    // every tip whose shade dims the HUD).
    AdsManager::ask(runtime(), &AdsManager::HideLargeBanner);
}

void GameLogic::switchVehicleOn(int stored) {
    int index = stored;
    if (index < 0 || index >= static_cast<int>(AllTractor.size()) || !AllTractor[index]) {
        // The stored index comes from an earlier run (or another build); never trust it blindly.
        runtime().log().error("GameLogic: stored car " + std::to_string(stored) + " is not a vehicle of this level; vehicle 0 switched on");
        index = 0;
    }
    if (index < static_cast<int>(AllTractor.size())) setActive(AllTractor[index], true);
}

int GameLogic::levelToPay() {
    const int stored = prefs().getInt(keys::kLevel);
    if (stored >= 1 && stored <= flow::kLevelCount) return stored;
    // A stored level the game does not have comes from a tampered or foreign store: the clear pays
    // for the level that was played, never a sum the stored number makes up.
    const auto played = scenes::levelNumberOf(runtime().activeSceneName());
    const int level = played && *played >= 1 && *played <= flow::kLevelCount ? *played : 0;
    runtime().log().error("GameLogic: stored level " + std::to_string(stored) + " is not a level of the game; " +
                          (level > 0 ? "the clear pays for level " + std::to_string(level) : std::string("the clear pays nothing")));
    return level;
}

void GameLogic::ClearCanvasShow() {
    playOneShot(LevelClear);
    setTimeScale(1.0f);
    auto& store = prefs();
    const int level = levelToPay();
    if (level > 0) progress::payClear(store, level);
    invoke("ClearCanvasDelay", kClearScreenDelay);
}

void GameLogic::ClearCanvasDelay() {
    showScreens(false, false, false, true);
    AdsManager::ask(runtime(), &AdsManager::ShowLargeBanner);
    AdsManager::ask(runtime(), &AdsManager::ShowStaticInterstitialAd);
}

void GameLogic::FailedCanvasShow() {
    // Once failed, the level stays failed: a second call (give up pressed twice, time up on top of
    // a run-out) asks for no further interstitial.
    if (mFailed) return;
    mFailed = true;
    showRespawnOffer(false);
    playOneShot(LevelFail);
    showScreens(false, true, false, false);
    setTimeScale(1.0f);
    AdsManager::ask(runtime(), &AdsManager::ShowLargeBanner);
    AdsManager::ask(runtime(), &AdsManager::ShowInterstitialAd);
}

void GameLogic::RespawnCanvasShow() {
    showRespawnOffer(true);
    showScreens(false, true, false, false);
    setTimeScale(kRespawnOfferScale);
}

void GameLogic::BackToGame() {
    AdsManager::ask(runtime(), &AdsManager::HideLargeBanner);
    runtime().runState().get<FuelFlags>().once3 = false;
    if (FuelAnim) FuelAnim->setController(newAnim);
    showScreens(false, false, false, false);
    setTimeScale(1.0f);
}

void GameLogic::pause() {
    playOneShot(UiSound);
    showScreens(false, false, true, false);
    setTimeScale(0.0f);
    AdsManager::ask(runtime(), &AdsManager::ShowLargeBanner);
    AdsManager::ask(runtime(), &AdsManager::ShowStaticInterstitialAd);
}

void GameLogic::Resume(int Check) {
    AdsManager::ask(runtime(), &AdsManager::HideLargeBanner);
    if (Check == 0) {
        playOneShot(UiSound);
        setTimeScale(1.0f);
        showScreens(true, false, false, false);
    } else if (Check == 1) {
        playOneShot(UiSound);
        setTimeScale(1.0f);
        const auto level = scenes::levelNumberOf(runtime().activeSceneName());
        if (!level) {
            runtime().log().error("GameLogic: scene '" + runtime().activeSceneName() +
                                  "' is not named by a level number; there is no next level");
            return;
        }
        // After the last level there is no scene "11": the move falls back to the level selection
        // (with a log line) and "level" keeps the level just played.
        const std::string next = scenes::levelScene(*level + 1);
        if (flow::sceneExists(runtime(), next)) prefs().setInt(keys::kLevel, *level + 1);
        flow::go(runtime(), flow::Move::LevelToNextLevel, next);
    }
}

// The scene loads below are the last statement: a load outside a frame replaces this scene (and
// this component) at once, so nothing may touch the component after it. Inside a frame the load
// waits for the frame's end, so the ad request made first is the same as one made after.
void GameLogic::Restart() {
    playOneShot(UiSound);
    AdsManager::ask(runtime(), &AdsManager::HideLargeBanner);
    engine::Runtime& rt = runtime();
    flow::go(rt, flow::Move::LevelRestart, rt.activeSceneName());
}

void GameLogic::GoToMainMenu() {
    setTimeScale(1.0f);
    playOneShot(UiSound);
    AdsManager::ask(runtime(), &AdsManager::HideLargeBanner);
    flow::go(runtime(), flow::Move::LevelToMenu);
}

void GameLogic::ObjectivePanelClose() {
    if (CanvasAnimator) CanvasAnimator->setEnabled(false);
    setActive(attachButton, false);
    setActive(objectivePanel, false);
}

engine::Sequence GameLogic::setoffGood() {
    // Started by the field work on its own component; keep only the object, not this controller.
    engine::Ref<engine::SceneObject> good = GoodJob;
    co_await engine::WaitSeconds{kGoodJobSeconds};
    if (good) good->setActive(false);
}

}  // namespace game
