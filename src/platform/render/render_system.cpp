#include "render_system.h"

#include "mesh_data.h"
#include "platform/core/log.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/mesh.h"
#include "platform/graphics/particle_system.h"
#include "platform/runtime/runtime.h"
#include "scene_collector.h"
#include "ui_builder.h"

namespace engine {

RenderSystem::RenderSystem(Log* log) : mLog(log), mTextures(log) {}
RenderSystem::~RenderSystem() = default;

bool RenderSystem::init(GlDialect dialect, const std::filesystem::path& fontFile, std::string& outError) {
    if (!mMeshes.init(dialect, outError) || !mSky.init(dialect, outError) || !mTrails.init(dialect, outError) ||
        !mParticlePass.init(dialect, outError) || !mUi.init(dialect, outError)) {
        return false;
    }
    std::string fontError;
    if (mFont.load(fontFile, fontError)) {
        mUi.setFont(mFont);
    } else if (mLog) {
        mLog->error("render: " + fontError + "; texts are not drawn");
    }
    return true;
}

const GpuMesh* RenderSystem::primitive(PrimitiveKind kind) {
    auto& slot = mPrimitives[static_cast<int>(kind)];
    if (!slot) slot = std::make_unique<GpuMesh>(makePrimitive(kind));
    return slot.get();
}

void RenderSystem::render(Runtime& runtime, const glm::ivec2& viewport, float simulationDelta) {
    mStats.reset();
    if (++mFrame % 120 == 0) mTextures.sweep();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, viewport.x, viewport.y);

    const std::vector<ParticleSystem*> particleSystems = liveParticleSystems(runtime);
    mParticles.update(particleSystems, simulationDelta);
    const Camera* camera = findRenderCamera(runtime);
    if (camera) {
        FrameView view = cameraView(*camera, viewport);
        view.environment = sceneEnvironment(runtime, camera);
        GpuResolvers gpu;
        gpu.mesh = [this](PrimitiveKind k) { return primitive(k); };
        gpu.texture = [this](const std::shared_ptr<Texture>& t) { return mTextures.get(t); };

        mMeshes.batcher().clear();
        collectMeshes(runtime, gpu, mMeshes.batcher());
        mMeshes.prepare(view, mStats);

        const glm::vec3& horizon = view.environment.skyHorizon;
        glClearColor(horizon.x, horizon.y, horizon.z, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        mMeshes.drawOpaque(view, mStats);
        mSky.draw(view, mStats);
        mMeshes.drawTransparent(view, mStats);

        std::vector<std::vector<RibbonVertex>> strips;
        collectTrails(runtime, view.cameraPosition, strips);
        mTrails.clear();
        for (auto& s : strips) mTrails.add(std::move(s));
        mTrails.draw(view, mStats);

        mSprites.clear();
        for (const ParticleSystem* p : particleSystems) mParticles.appendSprites(*p, mSprites);
        mParticlePass.draw(view, mSprites, mStats);
    } else {
        glClearColor(0.1f, 0.12f, 0.14f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    mUiBatch.clear();
    UiBuilder ui(mFont, [this](const std::shared_ptr<Texture>& t) { return mTextures.get(t); });
    ui.build(runtime, glm::vec2(viewport), mUiBatch);
    mUi.draw(mUiBatch, viewport, mStats);
}

} // namespace engine
