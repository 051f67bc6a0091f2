#include "level/player_collider_check.h"

#include "level/game_logic.h"
#include "level/last_drive.h"
#include "platform/physics/collider.h"
#include "platform/scene/scene.h"
#include "platform/ui/text.h"

namespace game {

namespace {

// kLastDrive (last_drive.h) is compared with the other object's name only here.
constexpr char kDetachNow[] = "field has been cultivated now plz go and dettach the cultivator";
constexpr char kGameOver[] = "game over";

void setObjectiveText(GameLogic* level, const char* text) {
    if (level && level->GameState) level->GameState->text = text;
}

}  // namespace

void playerCOlliderCheck::Start() { gamelogicscript = gameObject().scene().findComponent<GameLogic>(); }

void playerCOlliderCheck::FieldWorkDone() {
    GameLogic* level = gamelogicscript.get();
    if (!level) return;
    if (level->SceneObjToDEAttach) level->SceneObjToDEAttach->setActive(true);
    if (level->objectivePanel) level->objectivePanel->setActive(true);
    setObjectiveText(level, kDetachNow);
}

void playerCOlliderCheck::OnTriggerEnter(engine::Collider& other) {
    // Only the text: clearing the level at the final destination is the other components' part.
    if (other.gameObject().name() == kLastDrive) setObjectiveText(gamelogicscript.get(), kGameOver);
}

}  // namespace game
