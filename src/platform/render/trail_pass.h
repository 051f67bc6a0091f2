#pragma once
// Draws trail ribbons (trail_ribbon.h), blended and fogged like the meshes, one draw per trail.
#include <string>
#include <vector>

#include "frame_view.h"
#include "render_stats.h"
#include "shader_program.h"
#include "trail_ribbon.h"

namespace engine {

class TrailPass {
public:
    ~TrailPass();
    bool init(GlDialect dialect, std::string& outError);
    void clear();
    void add(std::vector<RibbonVertex>&& strip);
    void draw(const FrameView& view, RenderStats& stats);

private:
    ShaderProgram mProgram;
    GLuint mVao = 0;
    GLuint mBuffer = 0;
    std::vector<RibbonVertex> mVertices;
    std::vector<std::pair<GLint, GLsizei>> mStrips;  // first vertex, count
};

}  // namespace engine
