#pragma once
// Walks the loaded scenes for what the 3D view shows: mesh renderers into the draw batcher, trails
// into ribbons, particle systems into sprites, and the sun and sky from the scene's light and
// camera. GPU objects come through resolvers, so the walk runs (and is tested) without a GL context.
#include <functional>
#include <memory>
#include <vector>

#include "draw_batcher.h"
#include "frame_view.h"
#include "particle_simulator.h"
#include "texture_cache.h"
#include "trail_ribbon.h"

namespace engine {

class Camera;
class Runtime;
struct Texture;
enum class PrimitiveKind;

struct GpuResolvers {
    std::function<const GpuMesh*(PrimitiveKind)> mesh;
    std::function<GLuint(const std::shared_ptr<Texture>&)> texture;
    // The range of a texture's texels; without it every texture may hold any colour.
    std::function<TexelRange(const std::shared_ptr<Texture>&)> texelRange;
};

// The outdoor light of the scene: its first active directional light gives the sun (direction,
// colour times intensity, shadows); the camera's background colour tints the sky.
Environment sceneEnvironment(Runtime& runtime, const Camera* camera);

// The view through `camera` on a viewport of `viewport` pixels.
FrameView cameraView(const Camera& camera, const glm::ivec2& viewport);

// With a view, what lies wholly outside it is left out of the view, and far crop tufts come as
// their cards. A draw is marked for the grass patches only where some pixel of it may take them
// (a green surface low on the ground), so the rest are shaded without that work. Shadow casters are kept for the shadow map where they lie inside `shadowVolume` (the
// light-space view-projection of the shadow map), seen or not, since they may still throw a shadow
// into the view; without a volume, where they stand within a margin of the view.
void collectMeshes(Runtime& runtime, const GpuResolvers& gpu, DrawBatcher& out, const FrameView* view = nullptr,
                   const glm::mat4* shadowVolume = nullptr);
void collectTrails(Runtime& runtime, const glm::vec3& cameraPosition, std::vector<std::vector<RibbonVertex>>& out);
std::vector<ParticleSystem*> liveParticleSystems(Runtime& runtime);

}  // namespace engine
