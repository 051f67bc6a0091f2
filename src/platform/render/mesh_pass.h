#pragma once
// Lit, textured meshes: the sun's shadow pass, then the opaque batches, then the blended ones, all
// instanced (draw_batcher.h). Shading: the sun's diffuse light with shadows, a sky-to-ground ambient
// so faces turned away still read, and distance fog toward the horizon colour; per pixel, except on
// crop tufts, which are lit at their vertices (mesh_shaders.h).
#include <string>

#include "draw_batcher.h"
#include "frame_view.h"
#include "render_stats.h"
#include "shader_program.h"
#include "shadow_map.h"

namespace engine {

class MeshPass {
public:
    ~MeshPass();
    bool init(GlDialect dialect, std::string& outError);

    DrawBatcher& batcher() { return mBatcher; }
    // Places this frame's shadow map around the view and returns the light-space volume it covers
    // (what may cast a shadow into the view lies inside it), or null where there are no shadows.
    const glm::mat4* fitShadow(const FrameView& view);
    // Builds the batches and renders the shadow map (after fitShadow(), if it gave a volume).
    void prepare(const FrameView& view, RenderStats& stats);
    void drawOpaque(const FrameView& view, RenderStats& stats);
    void drawTransparent(const FrameView& view, RenderStats& stats);
    // The shadow map this frame's lighting samples (after prepare()), or null: other lit passes
    // take it too.
    const ShadowMap* sampledShadowMap() const { return mShadowsDrawn ? &mShadowMap : nullptr; }

private:
    void upload();
    void drawBatches(bool transparent, RenderStats& stats);
    void setFrameUniforms(const FrameView& view);
    void setFrameUniforms(ShaderProgram& program, const FrameView& view);

    // The lit programs, by whether the grass patches may touch the draw (groundTint) and whether
    // it has a texture: a draw without either skips that work on every pixel.
    ShaderProgram& lit(bool groundTint, bool textured) { return mLit[(groundTint ? 2 : 0) + (textured ? 1 : 0)]; }
    ShaderProgram mLit[4];
    ShaderProgram mFoliage;  // crop tufts, lit per vertex
    ShaderProgram mDepthOnly;
    // Drawn and sampled in the same frame: a map of the frame before would lag behind a moving
    // vehicle, which would then shade itself in speckles where it stood a frame ago.
    ShadowMap mShadowMap;
    bool mShadowsDrawn = false;  // this frame's lighting samples the map
    DrawBatcher mBatcher;
    GLuint mInstanceBuffer = 0;
    GLuint mWhite = 0;
    bool mShadowsReady = false;
    bool mShadowsFitted = false;
};

}  // namespace engine
