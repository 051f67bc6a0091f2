#pragma once
namespace engine {
class Registry;
}
namespace game {
// The ambient components: clouds, animals, spinning and scrolling props, pictures on boards.
void registerAmbientComponents(engine::Registry& registry);
}  // namespace game
