#pragma once
// The anti-aliasing fallback where multisampling is not offered or too dear (a software
// rasteriser): the 3D view is drawn into a texture, then one full-screen pass blends each pixel
// that sits on a contrast edge with its neighbours along the edge, the way fast approximate
// anti-aliasing filters do. The UI is drawn afterwards, untouched.
#include <string>

#include <glm/vec2.hpp>

#include "render_stats.h"
#include "shader_program.h"

namespace engine {

class EdgeFilterPass {
public:
    ~EdgeFilterPass();
    bool init(GlDialect dialect, std::string& outError);
    // The framebuffer to draw the view into at `size`; 0 if it cannot be made (then draw straight).
    GLuint begin(const glm::ivec2& size);
    // Filters the view into the window's framebuffer and leaves that bound.
    void finish(RenderStats& stats);

private:
    void release();
    ShaderProgram mProgram;
    GLuint mVao = 0;
    GLuint mFramebuffer = 0;
    GLuint mColor = 0;
    GLuint mDepth = 0;
    glm::ivec2 mSize{0, 0};
    bool mFailed = false;
};

}  // namespace engine
