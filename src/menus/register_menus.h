#pragma once
namespace engine {
class Registry;
}
namespace game {
// The main menu, the level selections and the vehicle selection.
void registerMenusComponents(engine::Registry& registry);
}  // namespace game
