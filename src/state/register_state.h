#pragma once
namespace engine {
class Registry;
}
namespace game {
// The start-up scene's components and the scene-flow helpers placed on screens.
void registerStateComponents(engine::Registry& registry);
}  // namespace game
