/*
 * Plays the click, if one is set, then requests the menu scene.
 */
#include "menus/garage_yard.h"

#include "platform/audio/audio_source.h"
#include "state/scene_flow.h"

namespace game {

void GarageYard::BackToMenu() {
    if (click) click->play();
    flow::go(runtime(), flow::Move::GarageToMenu);
}

}  // namespace game
