#pragma once
// Draws trail ribbons (trail_ribbon.h), blended, one draw per trail, in the meshes' outdoor light:
// the sun where the frame's shadow map lets it through, the sky's ambient and the fog, with the
// mesh shaders' own functions, so that shadows fall across worked soil as they do on the field.
#include <string>
#include <vector>

#include "frame_view.h"
#include "render_stats.h"
#include "shader_program.h"
#include "shadow_map.h"
#include "trail_ribbon.h"

namespace engine {

class TrailPass {
public:
    ~TrailPass();
    bool init(GlDialect dialect, std::string& outError);
    void clear();
    void add(std::vector<RibbonVertex>&& strip);
    // `shadow`: the map this frame's meshes sample (null: no shadows).
    void draw(const FrameView& view, const ShadowMap* shadow, RenderStats& stats);

private:
    void setLight(const FrameView& view, const ShadowMap* shadow);

    ShaderProgram mProgram;
    GLuint mVao = 0;
    GLuint mBuffer = 0;
    std::vector<RibbonVertex> mVertices;
    std::vector<std::pair<GLint, GLsizei>> mStrips;  // first vertex, count
};

}  // namespace engine
