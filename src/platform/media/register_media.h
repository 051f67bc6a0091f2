#pragma once
namespace engine {
class Registry;
// Registers the media components: audio sources, animators and clip players, particle systems,
// renderers (mesh, trail), cameras and lights.
void registerMediaComponents(Registry& registry);
} // namespace engine
