/*
 * Each frame advances the particles and the sway clock, picks an offscreen target, gathers the
 * scene's draws and hands them to the passes in blending order. The 3D picture is then brought to
 * the window, and the UI goes on top in a single batch. GPU copies of textures, primitives and the
 * font atlas are made on demand, which is what lets trimMemory() drop them between frames. Without
 * a camera the simulation and the UI still run over a plain background.
 */
#include "render_system.h"

#include <cmath>

#include "ad_layer.h"
#include "mesh_data.h"
#include "platform/core/log.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/mesh.h"
#include "platform/graphics/particle_system.h"
#include "platform/runtime/runtime.h"
#include "platform/sdk/ads_sdk.h"
#include "scene_collector.h"
#include "ui_builder.h"

namespace engine {

RenderSystem::RenderSystem(Log* log) : mLog(log), mTextures(log) {}
RenderSystem::~RenderSystem() = default;

bool RenderSystem::init(GlDialect dialect, const std::filesystem::path& fontFile, std::string& outError) {
    if (!mMeshes.init(dialect, outError) || !mSky.init(dialect, outError) || !mTrails.init(dialect, outError) ||
        !mParticlePass.init(dialect, outError) || !mUi.init(dialect, outError) || !mEdgeFilterPass.init(dialect, outError)) {
        return false;
    }
    // glGetString can return null, which must not be used to build a std::string.
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string name = renderer ? renderer : "";
    if (name.find("llvmpipe") != std::string::npos || name.find("softpipe") != std::string::npos ||
        name.find("swrast") != std::string::npos) {
        mSamples = 1;  // multisampling doubles a software rasteriser's frame
    }
    std::string fontError;
    if (mFont.load(fontFile, fontError)) {
        mUi.setFont(mFont);
    } else if (mLog) {
        mLog->error("render: " + fontError + "; texts are not drawn");
    }
    return true;
}

// This also destroys the meshes behind the pointers that primitive() handed out, so it must not
// run between collecting and drawing. mFont itself is kept, and render() gives it to the UI pass
// again.
void RenderSystem::trimMemory() {
    mTextures.clear();
    mPrimitives.clear();
    mUi.releaseFont();
}

void RenderSystem::takeOverSimulation(RenderSystem& old) {
    mParticles = std::move(old.mParticles);
    mFrame = old.mFrame;
    mSwayClock = old.mSwayClock;
}

const GpuMesh* RenderSystem::primitive(PrimitiveKind kind) {
    // operator[] makes an empty slot for a kind not seen before, and the mesh is built on that
    // first request. Later calls return the same pointer until trimMemory() clears the map.
    auto& slot = mPrimitives[static_cast<int>(kind)];
    if (!slot) {
        slot = std::make_unique<GpuMesh>(makePrimitive(kind));
        slot->setFoliage(kind == PrimitiveKind::Tuft || kind == PrimitiveKind::TuftCard || kind == PrimitiveKind::TuftStubble ||
                         kind == PrimitiveKind::TuftFar);
    }
    return slot.get();
}

void RenderSystem::render(Runtime& runtime, const glm::ivec2& viewport, float simulationDelta) {
    mStats.reset();
    if (++mFrame % 120 == 0) mTextures.sweep();
    glViewport(0, 0, viewport.x, viewport.y);

    // One list serves both the update here and the sprites further down, so the systems simulated
    // are the ones drawn.
    const std::vector<ParticleSystem*> particleSystems = liveParticleSystems(runtime);
    mParticles.update(particleSystems, simulationDelta);
    // Wrapping each hour keeps the float small enough to resolve a frame's step: 3599.99 + 0.02
    // becomes about 0.01.
    mSwayClock = std::fmod(mSwayClock + simulationDelta, 3600.0f);
    const Camera* camera = findRenderCamera(runtime);
    // The order of the tests matters: no multisampled buffers are made without a camera or with a
    // sample count of 1. If ensure() fails, the edge filter's target is tried next, and the window
    // itself (0) is the last resort.
    const bool multisampled = camera && mSamples > 1 && mTarget.ensure(viewport, mSamples);
    // The window has no depth buffer: without multisampling the view always goes through the
    // edge filter's target, filtered or not.
    const GLuint filtered = camera && !multisampled ? mEdgeFilterPass.begin(viewport) : 0;
    if (camera && !multisampled && !filtered && !mTargetFailureLogged && mLog) {
        mLog->error("render: no offscreen target for the 3D view; it is drawn without depth");
        mTargetFailureLogged = true;
    }
    const GLuint target = multisampled ? mTarget.framebuffer() : filtered;
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    if (camera) {
        FrameView view = cameraView(*camera, viewport);
        view.framebuffer = target;
        view.environment = sceneEnvironment(runtime, camera);
        view.time = mSwayClock;
        GpuResolvers gpu;
        gpu.mesh = [this](PrimitiveKind k) { return primitive(k); };
        gpu.texture = [this](const std::shared_ptr<Texture>& t) { return mTextures.get(t); };
        gpu.texelRange = [this](const std::shared_ptr<Texture>& t) { return mTextures.range(t); };

        mMeshes.batcher().clear();
        // The batcher must be empty before this and full before prepare(). fitShadow() supplies
        // the volume by which casters are culled; when it gives null, collectMeshes() falls back
        // on a margin around the view.
        collectMeshes(runtime, gpu, mMeshes.batcher(), &view, mMeshes.fitShadow(view));
        mMeshes.prepare(view, mStats);

        const glm::vec3& horizon = view.environment.skyHorizon;
        glClearColor(horizon.x, horizon.y, horizon.z, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        mMeshes.drawOpaque(view, mStats);
        mSky.draw(view, mStats);
        // Blended surfaces mix with what is already there, so the sky has to be drawn before them.
        mMeshes.drawTransparent(view, mStats);

        std::vector<std::vector<RibbonVertex>> strips;
        collectTrails(runtime, view.cameraPosition, strips);
        mTrails.clear();
        for (auto& s : strips) mTrails.add(std::move(s));
        mTrails.draw(view, mMeshes.sampledShadowMap(), mStats);

        mSprites.clear();
        for (const ParticleSystem* p : particleSystems) mParticles.appendSprites(*p, mSprites);
        mParticlePass.draw(view, mSprites, mStats);
        // At most one of these two runs, since `filtered` is 0 whenever multisampling is on. Both
        // come before the UI, which must not be resolved or filtered with the scene.
        if (multisampled) mTarget.resolveInto(0);
        if (filtered) mEdgeFilterPass.finish(mStats, mEdgeFilter);
    } else {
        // With no camera both offscreen choices were skipped, so `target` is 0 and this clears the
        // window.
        glClearColor(0.1f, 0.12f, 0.14f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    mUiBatch.clear();
    // After trimMemory() the UI pass has no atlas; it must get it back before the batch is drawn.
    if (!mUi.hasFont() && mFont.loaded()) mUi.setFont(mFont);
    UiBuilder ui(mFont, [this](const std::shared_ptr<Texture>& t) { return mTextures.get(t); });
    ui.build(runtime, glm::vec2(viewport), mUiBatch);
    // The ad networks draw over the game, as their views do on a phone.
    if (ads::AdsSdk* sdk = runtime.services().ads) {
        addAdLayer(sdk->screen().layout(glm::vec2(viewport), sdk->now()), mFont, mUiBatch);
    }
    ui.buildToasts(runtime, glm::vec2(viewport), mUiBatch);
    mUi.draw(mUiBatch, viewport, mStats);
}

}  // namespace engine
