#pragma once
namespace engine {
class Registry;
}
namespace game {
// The ad components: fields scene files set and methods buttons and the console call by name.
void registerAdsComponents(engine::Registry& registry);
}  // namespace game
