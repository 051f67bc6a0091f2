#pragma once
namespace engine {
class Registry;
}
namespace game {
// Registers every game component type: one line per game folder.
void registerGameComponents(engine::Registry& registry);
}  // namespace game
