/*
 * Stateless helpers that write to the level controller's HUD and audio, tolerating unset
 * references so that callers need not test each one.
 */
#include "fieldwork/machine_hud.h"

#include <string>

#include "level/game_logic.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace game::hud {

// An object that was off beforehand ends up on as well.
void restart(const engine::Ref<engine::SceneObject>& object) {
    setActive(object, false);
    setActive(object, true);
}

void showButton(const engine::Ref<engine::SceneObject>& button, bool shown) {
    if (!button) return;
    button->setActive(shown);
    if (auto* control = button->getComponent<engine::Button>()) control->interactable = shown;
}

void showObjective(GameLogic& level, std::size_t index) {
    // The panel opens before the index is checked: with three messages, index 3 still shows it,
    // with the previous text.
    setActive(level.objectivePanel, true);
    if (index >= level.MsgToShow.size()) {
        level.runtime().log().error("GameLogic has no objective message " + std::to_string(index));
        return;
    }
    if (level.GameState) level.GameState->text = level.MsgToShow[index];
}

void playOnce(GameLogic& level, const engine::AssetRef<engine::AudioClip>& clip) {
    if (level.AudioSrce && clip) level.AudioSrce->playOneShot(clip);
}

}  // namespace game::hud
