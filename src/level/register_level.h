#pragma once
namespace engine {
class Registry;
}
namespace game {
// The level-play components: fields scene files set and methods buttons, delayed calls, animation
// events and the console call by name.
void registerLevelComponents(engine::Registry& registry);
}  // namespace game
