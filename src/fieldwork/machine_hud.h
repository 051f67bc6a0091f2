#pragma once
// Small steps the machines take on the level controller's HUD and on scene objects, in one place so
// both machines write the HUD the same way.
#include <cstddef>

#include "platform/assets/asset.h"
#include "platform/object/handle.h"
#include "platform/object/scene_object.h"

namespace engine {
class Button;
struct AudioClip;
}

namespace game {

class GameLogic;

namespace hud {

using engine::setActive;
// Restarts an effect: off, then at once on again.
void restart(const engine::Ref<engine::SceneObject>& object);
// Switches a HUD button's object on or off and makes it interactable or not.
void showButton(const engine::Ref<engine::SceneObject>& button, bool shown);
// The objective panel on, with message `index` of the level's MsgToShow as the objective text.
// A message the level does not have is logged and leaves the text as it was.
void showObjective(GameLogic& level, std::size_t index);
// Plays a clip once on the level controller's audio source.
void playOnce(GameLogic& level, const engine::AssetRef<engine::AudioClip>& clip);

}  // namespace hud
}  // namespace game
