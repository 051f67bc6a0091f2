#pragma once
// Draws particles as soft round sprites facing the camera, all of a frame's particles in one
// instanced draw, blended over the scene without writing depth.
#include <string>
#include <vector>

#include "frame_view.h"
#include "particle_simulator.h"
#include "render_stats.h"
#include "shader_program.h"

namespace engine {

class ParticlePass {
public:
    ~ParticlePass();
    bool init(GlDialect dialect, std::string& outError);
    // Sorts far to near, then draws.
    void draw(const FrameView& view, std::vector<ParticleSprite>& sprites, RenderStats& stats);

private:
    ShaderProgram mProgram;
    GLuint mVao = 0;
    GLuint mCorners = 0;
    GLuint mInstances = 0;
};

}  // namespace engine
