#pragma once

namespace engine {
class Registry;
}

namespace game {

// The tutorial's components: Tutorial, TutorialColliderForPlayer and TutorialOverlay.
void registerTutorialComponents(engine::Registry& registry);

} // namespace game
