#pragma once
// The renderer of the window host: draws the loaded scenes through their camera, then their
// canvases, onto the current GL context's default framebuffer. One frame:
//   1. the meshes of every enabled MeshRenderer, batched by mesh and material (draw_batcher.h),
//      and the sun's shadow map from them (which the next frame's lighting samples: mesh_pass.h);
//   2. opaque meshes, then the sky where nothing was drawn;
//   3. blended meshes, trail ribbons and particles, far to near;
//   4. the UI of every canvas, in drawing order, then the ad networks' banners and full-screen views.
// The GL work lives in the passes; this class decides what goes into them.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "edge_filter_pass.h"
#include "font_atlas.h"
#include "mesh_pass.h"
#include "multisample_target.h"
#include "particle_pass.h"
#include "particle_simulator.h"
#include "render_stats.h"
#include "sky_pass.h"
#include "texture_cache.h"
#include "trail_pass.h"
#include "ui_batch.h"
#include "ui_pass.h"

namespace engine {

class Log;
class Runtime;
enum class PrimitiveKind;

class RenderSystem {
public:
    explicit RenderSystem(Log* log = nullptr);
    ~RenderSystem();
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    // Needs a current context. A font that cannot be read is logged and texts are left out; a
    // shader that does not build fails the whole start.
    bool init(GlDialect dialect, const std::filesystem::path& fontFile, std::string& outError);

    // Draws one frame. `simulationDelta` is the game time that passed for the particles (0 while
    // the game stands still).
    void render(Runtime& runtime, const glm::ivec2& viewport, float simulationDelta);

    // Low memory: drops the GPU copies that are made again from their sources on next use (textures,
    // the font atlas, primitive meshes). The next frame draws the same picture.
    void trimMemory();
    // After a lost GL context a new renderer is built on the new context; it takes over the old
    // one's simulation (particles in flight, the crops' sway) so the picture goes on where it was.
    // `old` must not draw afterwards.
    void takeOverSimulation(RenderSystem& old);

    const RenderStats& stats() const { return mStats; }
    const FontAtlas& font() const { return mFont; }
    const ParticleSimulator& particles() const { return mParticles; }
    // Anti-aliasing of the 3D view: `samples` per pixel of multisampling (multisample_target.h);
    // with 1, or where multisampling cannot be had, the edge filter (edge_filter_pass.h) unless
    // `edgeFilter` is false. init() sets the default: 4x, except on a software rasteriser, where
    // the filter does the work for far less; call this after init() to choose otherwise.
    void setAntialiasing(int samples, bool edgeFilter = true) {
        mSamples = samples;
        mEdgeFilter = edgeFilter;
    }
    int antialiasSamples() const { return mTarget.ready() && mSamples > 1 ? mTarget.samples() : 1; }

private:
    const GpuMesh* primitive(PrimitiveKind kind);

    Log* mLog;
    RenderStats mStats;
    MeshPass mMeshes;
    SkyPass mSky;
    TrailPass mTrails;
    ParticlePass mParticlePass;
    UiPass mUi;
    TextureCache mTextures;
    FontAtlas mFont;
    ParticleSimulator mParticles;
    UiBatch mUiBatch;
    std::vector<ParticleSprite> mSprites;
    std::map<int, std::unique_ptr<GpuMesh>> mPrimitives;
    long long mFrame = 0;
    float mSwayClock = 0.0f;  // game seconds, for the crops' sway
    MultisampleTarget mTarget;
    EdgeFilterPass mEdgeFilterPass;
    int mSamples = 4;
    bool mEdgeFilter = true;
    bool mTargetFailureLogged = false;
};

}  // namespace engine
