#pragma once
// The sky behind everything: a gradient from the horizon colour (which the fog also uses) up to the
// zenith, with a soft sun, drawn as one full-screen triangle behind the meshes.
#include <string>

#include "frame_view.h"
#include "render_stats.h"
#include "shader_program.h"

namespace engine {

class SkyPass {
public:
    ~SkyPass();
    bool init(GlDialect dialect, std::string& outError);
    void draw(const FrameView& view, RenderStats& stats);

private:
    ShaderProgram mProgram;
    GLuint mVao = 0;
};

}  // namespace engine
