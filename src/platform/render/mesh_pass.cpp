/*
 * Draws instanced meshes with OpenGL in up to three stages: depth as the sun sees it, opaque
 * batches, then blended ones. prepare() has the batcher build its batches and uploads the
 * instances once; every stage reads that one buffer, each batch at its own offset. The order
 * within a frame is fitShadow(), prepare(), drawOpaque(), drawTransparent(). Two flags carry the
 * shadow state along: fitting sets one, and prepare() turns it into the one that the lighting
 * looks at.
 */
#include "mesh_pass.h"

#include "mesh_shaders.h"
#include "sun_light.h"

namespace engine {

namespace {

constexpr int kShadowMapSize = 1024;
constexpr float kShadowRadius = 35.0f;
constexpr int kShadowUnit = 1;  // the texture unit the lighting reads the shadow map from

}  // namespace

MeshPass::~MeshPass() {
    if (mInstanceBuffer) glDeleteBuffers(1, &mInstanceBuffer);
    if (mWhite) glDeleteTextures(1, &mWhite);
}

bool MeshPass::init(GlDialect dialect, std::string& outError) {
    for (const bool groundTint : {false, true}) {
        for (const bool textured : {false, true}) {
            if (!lit(groundTint, textured).build(dialect, litVertexShader(), litFragmentShader(groundTint, textured), outError))
                return false;
        }
    }
    if (!mFoliage.build(dialect, foliageVertexShader(), foliageFragmentShader(), outError)) return false;
    if (!mDepthOnly.build(dialect, depthVertexShader(), depthFragmentShader(), outError)) return false;
    glGenBuffers(1, &mInstanceBuffer);
    const unsigned char white[4] = {255, 255, 255, 255};
    glGenTextures(1, &mWhite);
    glBindTexture(GL_TEXTURE_2D, mWhite);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter reads mipmaps, and with only level 0 supplied the texture would
    // be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // Unlike a shader that does not build, a shadow map that cannot be set up is no failure:
    // fitShadow() then gives null and the meshes are drawn without shadows.
    mShadowsReady = mShadowMap.init(kShadowMapSize);
    return true;
}

void MeshPass::upload() {
    const auto& instances = mBatcher.instances();
    glBindBuffer(GL_ARRAY_BUFFER, mInstanceBuffer);
    // Orphan last frame's storage so the driver need not wait for it.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(InstanceData)), nullptr, GL_STREAM_DRAW);
    if (!instances.empty()) {
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(instances.size() * sizeof(InstanceData)), instances.data());
    }
}

const glm::mat4* MeshPass::fitShadow(const FrameView& view) {
    mShadowsFitted = view.environment.shadows && mShadowsReady;
    if (!mShadowsFitted) return nullptr;
    mShadowMap.fit(view, kShadowRadius);
    return &mShadowMap.lightViewProjection();
}

void MeshPass::prepare(const FrameView& view, RenderStats& stats) {
    mBatcher.build(view.cameraPosition);
    upload();
    // A fit counts for one frame: clearing it here means that a frame without a new fitShadow() is
    // lit without shadows instead of with an old map.
    mShadowsDrawn = mShadowsFitted;
    mShadowsFitted = false;
    if (!mShadowsDrawn) return;

    const ShadowMap& map = mShadowMap;
    map.bindForWriting();
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);  // planes have no back, and thin parts must still cast
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth away from the sun, by more on surfaces steep to it, so that a lit
    // surface does not shadow itself.
    glPolygonOffset(1.5f, 2.0f);
    mDepthOnly.use();
    mDepthOnly.set("uLightViewProjection", map.lightViewProjection());
    for (const DrawBatch& b : mBatcher.shadowBatches()) {
        // The batch is picked by moving the attribute offset: a record is 20 floats or 80 bytes,
        // so a batch whose first instance is 10 starts at byte 800.
        b.mesh->bindWithInstances(mInstanceBuffer, b.firstInstance * sizeof(InstanceData));
        b.mesh->drawInstanced(static_cast<GLsizei>(b.instanceCount));
        stats.addDraw(b.mesh->triangleCount(), b.instanceCount);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, view.framebuffer);
    glViewport(0, 0, view.viewport.x, view.viewport.y);
}

void MeshPass::setFrameUniforms(ShaderProgram& program, const FrameView& view) {
    program.use();
    program.set("uViewProjection", view.viewProjection);
    program.set("uTime", view.time);
    program.set("uTexture", 0);
    setSunLight(program, view, sampledShadowMap(), kShadowUnit);
}

void MeshPass::setFrameUniforms(const FrameView& view) {
    setFrameUniforms(mFoliage, view);
    for (ShaderProgram& program : mLit) setFrameUniforms(program, view);
    glActiveTexture(GL_TEXTURE0 + kShadowUnit);
    glBindTexture(GL_TEXTURE_2D, mShadowMap.depthTexture());
    // Unit 0 must be active again, because drawBatches() binds textures without choosing a unit.
    glActiveTexture(GL_TEXTURE0);
}

void MeshPass::drawBatches(bool transparent, RenderStats& stats) {
    const ShaderProgram* current = &mLit[3];  // the last one setFrameUniforms() used
    for (const DrawBatch& b : mBatcher.batches()) {
        if (b.transparent != transparent) continue;
        const bool foliage = b.mesh->foliage();
        ShaderProgram& program = foliage ? mFoliage : lit(b.groundTint, b.texture != 0);
        if (&program != current) {
            program.use();
            current = &program;
        }
        // Opaque batches switch culling one by one, as foliage shows both sides; for blended ones
        // drawTransparent() has already turned it off.
        if (!transparent) {
            if (foliage)
                glDisable(GL_CULL_FACE);
            else
                glEnable(GL_CULL_FACE);
        }
        if (!foliage) {
            glBindTexture(GL_TEXTURE_2D, b.texture ? b.texture : mWhite);
            program.set("uUvTransform", b.uvTransform);
            program.set("uEmission", b.emission);
        }
        b.mesh->bindWithInstances(mInstanceBuffer, b.firstInstance * sizeof(InstanceData));
        b.mesh->drawInstanced(static_cast<GLsizei>(b.instanceCount));
        stats.addDraw(b.mesh->triangleCount(), b.instanceCount);
        stats.objects += b.instanceCount;
    }
}

void MeshPass::drawOpaque(const FrameView& view, RenderStats& stats) {
    setFrameUniforms(view);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // the left-handed projection mirrors the meshes' outward winding
    drawBatches(false, stats);
}

// The winding is not set here: the lit shader's gl_FrontFacing test relies on the clockwise rule
// left by drawOpaque().
void MeshPass::drawTransparent(const FrameView& view, RenderStats& stats) {
    setFrameUniforms(view);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage adds up: 0.5 over an opaque 1 gives 0.5 + 1 x 0.5
    // = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    drawBatches(true, stats);
    // glClear() obeys the depth mask, so a mask left off would stop later depth clears.
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

}  // namespace engine
