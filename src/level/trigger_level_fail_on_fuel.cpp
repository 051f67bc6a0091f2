/*
 * Decides, when the fuel runs out, whether GameLogic shows the respawn offer or the failure
 * screen. once1 lets the offer through once per run-out, once3 does the same for the run-out after
 * a continuation, and numberoftimes is the budget that second path spends.
 */
#include "level/trigger_level_fail_on_fuel.h"

#include <cmath>

#include "level/game_logic.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "state/run_flags.h"

namespace game {

bool& TriggerLEvelFailOnFuel::once3() { return runtime().runState().get<FuelFlags>().once3; }

int TriggerLEvelFailOnFuel::offersAfterContinuing(const std::string& sceneName) {
    if (sceneName == "1") return 60;
    if (sceneName == "2") return 2;
    if (sceneName == "3") return 1;
    return 0;
}

std::string TriggerLEvelFailOnFuel::percentageText(float fillAmount) {
    // In single precision, as the gauge keeps it: 0.425 shows 42% and 0.435 shows 44%.
    const float percent = fillAmount * 100.0f;
    return std::to_string(static_cast<long>(std::nearbyint(percent))) + "%";
}

void TriggerLEvelFailOnFuel::Start() {
    numberoftimes = offersAfterContinuing(runtime().activeSceneName());
    GL = gameObject().scene().findComponent<GameLogic>();
    once1 = false;
}

void TriggerLEvelFailOnFuel::Update() {
    if (respawncheck && FillImg && PercentageREspawn) PercentageREspawn->text = percentageText(FillImg->fillAmount());
}

void TriggerLEvelFailOnFuel::LevelOverCallOfGameLogic() {
    if (once1) return;
    if (GL) GL->RespawnCanvasShow();
    once1 = true;
}

void TriggerLEvelFailOnFuel::LevelFAilAfterREspawnGameLogic() {
    if (once3()) return;
    // In scene "3" the budget starts at 1: the first run-out after a continuation lowers it to 0
    // and offers again, and the next, once once3 has been cleared, fails.
    if (numberoftimes <= 0) {
        if (GL) GL->FailedCanvasShow();
    } else {
        --numberoftimes;
        // Reopens the guard in LevelOverCallOfGameLogic, which would otherwise return without
        // showing the offer.
        once1 = false;
        LevelOverCallOfGameLogic();
    }
    once3() = true;
}

void TriggerLEvelFailOnFuel::RewardVideoAction() {
    if (GL) GL->BackToGame();
}

void TriggerLEvelFailOnFuel::FailItPleasse() {
    if (GL) GL->FailedCanvasShow();
}

void TriggerLEvelFailOnFuel::levelFailerAfterCompTime() {
    if (GL) GL->FailedCanvasShow();
}

}  // namespace game
