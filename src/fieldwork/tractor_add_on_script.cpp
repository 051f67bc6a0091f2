/*
 * Keeps no attach logic of its own: hitch calls go on to the linked implement, and a
 * final-destination contact goes to the level controller.
 */
#include "fieldwork/tractor_add_on_script.h"

#include "fieldwork/combiner_script.h"
#include "level/game_logic.h"
#include "level/last_drive.h"
#include "platform/physics/collider.h"
#include "platform/scene/scene.h"

namespace game {

// If the search finds nothing, the contact handler skips the clear.
void TractorAddOnScript::Start() { gamelogic = gameObject().scene().findComponent<GameLogic>(); }

void TractorAddOnScript::OnTriggerEnter(engine::Collider& other) {
    if (isLastDrive(other.gameObject()) && gamelogic) gamelogic->ClearCanvasShow();
}

void TractorAddOnScript::attachImplement() {
    if (combinerScript* implement = combinerCode.get()) implement->AttachCultivatorFunInCombiner();
}

void TractorAddOnScript::detachImplement() {
    if (combinerScript* implement = combinerCode.get()) implement->DettahCultivatorFinInCombiner();
}

}  // namespace game
