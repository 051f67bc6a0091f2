#pragma once
namespace engine {
class Registry;
// Registers the graphics components: particle systems, renderers (mesh, trail), cameras and lights.
void registerGraphicsComponents(Registry& registry);
}  // namespace engine
