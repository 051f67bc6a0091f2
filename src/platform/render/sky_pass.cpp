/*
 * Fills the background by turning each pixel back into a world direction and colouring it by
 * height and by angle to the sun. init() builds the program and an empty vertex array; draw() then
 * needs no vertex data and relies on the depth buffer already holding the opaque meshes.
 */
#include "sky_pass.h"

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

namespace engine {

namespace {

// Indices 0, 1 and 2 give (-1,-1), (3,-1) and (-1,3). A z of 0.999 lies just inside the far plane,
// so it passes over a depth buffer cleared to 1 and fails behind nearer meshes.
const char* kSkyVertex = R"(
out vec2 vNdc;
void main() {
    // One triangle that covers the screen, from the vertex index alone.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 0.999, 1.0);
}
)";

// The pixel's far-plane point minus the camera gives the view direction. The darker haze is
// complete once dir.y reaches -0.25. Of the two sun terms, five degrees off centre the first has
// fallen to about 3% of its peak while the second keeps about 91%, making a small disc inside a
// wide glow.
const char* kSkyFragment = R"(
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uTowardSun;
uniform vec3 uSunColor;
out vec4 fragColor;
void main() {
    vec4 far = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uCameraPosition);
    float up = clamp(dir.y, 0.0, 1.0);
    vec3 color = mix(uHorizon, uZenith, pow(up, 0.55));
    // Below the horizon the haze stays at the horizon colour, a touch darker.
    color = mix(color, uHorizon * 0.92, clamp(-dir.y * 4.0, 0.0, 1.0));
    float s = max(dot(dir, uTowardSun), 0.0);
    color += uSunColor * (pow(s, 900.0) * 1.5 + pow(s, 24.0) * 0.18);
    fragColor = vec4(min(color, vec3(1.0)), 1.0);
}
)";

}  // namespace

SkyPass::~SkyPass() {
    if (mVao) glDeleteVertexArrays(1, &mVao);
}

bool SkyPass::init(GlDialect dialect, std::string& outError) {
    if (!mProgram.build(dialect, kSkyVertex, kSkyFragment, outError)) return false;
    glGenVertexArrays(1, &mVao);  // core profiles draw only with a vertex array bound
    return true;
}

void SkyPass::draw(const FrameView& view, RenderStats& stats) {
    const Environment& env = view.environment;
    // Drawn after the opaque meshes, only where nothing else is: saves filling the pixels twice.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    mProgram.use();
    mProgram.set("uInverseViewProjection", glm::inverse(view.viewProjection));
    mProgram.set("uCameraPosition", view.cameraPosition);
    mProgram.set("uZenith", env.skyZenith);
    mProgram.set("uHorizon", env.skyHorizon);
    mProgram.set("uTowardSun", glm::normalize(env.towardSun));
    mProgram.set("uSunColor", env.sunColor);
    glBindVertexArray(mVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    stats.addDraw(1);
    glBindVertexArray(0);
    // Depth writes must come back on, since glClear also obeys the depth mask. Blending and
    // culling stay off.
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
}

}  // namespace engine
