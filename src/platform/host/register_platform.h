#pragma once
namespace engine {
class Registry;
// Registers the runtime's own component types (colliders, rigid bodies, UI, audio, renderers, ...).
void registerPlatformComponents(Registry& registry);
}  // namespace engine
