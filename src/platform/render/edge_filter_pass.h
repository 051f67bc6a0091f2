#pragma once
// The anti-aliasing fallback where multisampling is not offered or too dear (a software
// rasteriser): the 3D view is drawn into a texture, then one full-screen pass blends each pixel
// that sits on a contrast edge with its neighbours along the edge, the way fast approximate
// anti-aliasing filters do. The UI is drawn afterwards, untouched. Without anti-aliasing the view
// is drawn into the same target and copied as it stands, since the window has no depth buffer.
#include <string>

#include <glm/vec2.hpp>

#include "render_stats.h"
#include "shader_program.h"

namespace engine {

class EdgeFilterPass {
public:
    ~EdgeFilterPass();
    bool init(GlDialect dialect, std::string& outError);
    // The framebuffer to draw the view into at `size`; 0 if it cannot be made.
    GLuint begin(const glm::ivec2& size);
    // Filters the view (or, with `filter` false, copies it) into the window's framebuffer and
    // leaves that bound.
    void finish(RenderStats& stats, bool filter = true);

private:
    void release();
    ShaderProgram mProgram;
    GLuint mVao = 0;
    GLuint mNearest = 0;  // a sampler object: nearest texels, clamped to the edge
    GLuint mFramebuffer = 0;
    GLuint mColor = 0;
    GLuint mDepth = 0;
    glm::ivec2 mSize{0, 0};
    bool mFailed = false;
};

}  // namespace engine
