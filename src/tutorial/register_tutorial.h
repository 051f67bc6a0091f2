#pragma once

namespace engine {
class Registry;
}

namespace game {

// The tutorial's components: Tutorial, TutorialColliderForPlayer, TutorialOverlay and TutorialTrigger.
void registerTutorialComponents(engine::Registry& registry);

}  // namespace game
