/*
 * Ends the level through GameLogic when the collider entering the trigger belongs to the last
 * drive.
 */
#include "level/transport_truck.h"

#include "level/game_logic.h"
#include "level/last_drive.h"
#include "platform/physics/collider.h"

namespace game {

void TransportTruck::OnTriggerEnter(engine::Collider& other) {
    if (isLastDrive(other.gameObject()) && gamemangager) gamemangager->ClearCanvasShow();
}

}  // namespace game
