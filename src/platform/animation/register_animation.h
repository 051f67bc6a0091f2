#pragma once
namespace engine {
class Registry;
// Registers the clip players: Animator and Animation.
void registerAnimationComponents(Registry& registry);
}  // namespace engine
