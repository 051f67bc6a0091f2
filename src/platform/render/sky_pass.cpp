/*
 * Fills the pixels that no mesh covered with the sky's gradient and sun, using one triangle and no
 * vertex buffer. init() has to succeed before draw(), which hands the frame's view and environment
 * to the shaders as uniforms. The vertex stage makes a ray at each corner, and the fragment stage
 * colours a pixel by the ray's height and its closeness to the sun.
 */
#include "sky_pass.h"

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

namespace engine {

namespace {

// Vertex indices 0, 1 and 2 give the corners (-1,-1), (3,-1) and (-1,3). Depth 0.999 stays just
// inside the far plane, so the sky passes against a depth buffer cleared to 1.
const char* kSkyVertex = R"(
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
out vec3 vRay;
void main() {
    // One triangle that covers the screen, from the vertex index alone.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    // The ray to the far plane, scaled by the far point's w: unlike the point itself this is
    // linear across the screen, so it can be interpolated and only normalised per pixel.
    vec4 far = uInverseViewProjection * vec4(p, 1.0, 1.0);
    vRay = (far.xyz - uCameraPosition * far.w) * sign(far.w);
    gl_Position = vec4(p, 0.999, 1.0);
}
)";

// The power 0.55 lifts the zenith colour in early: at a height of 0.1 the mix is already about 28%
// zenith. The darker haze is complete at a height of -0.25.
const char* kSkyFragment = R"(
in vec3 vRay;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uTowardSun;
uniform vec3 uSunColor;
out vec4 fragColor;
void main() {
    vec3 dir = normalize(vRay);
    float up = clamp(dir.y, 0.0, 1.0);
    vec3 color = mix(uHorizon, uZenith, pow(up, 0.55));
    // Below the horizon the haze stays at the horizon colour, a touch darker.
    color = mix(color, uHorizon * 0.92, clamp(-dir.y * 4.0, 0.0, 1.0));
    float s = max(dot(dir, uTowardSun), 0.0);
    // The disc's and the glow's powers by squaring (s^900 = s^512 s^256 s^128 s^4, s^24 = s^16
    // s^8), cheaper than pow() on a software rasteriser.
    float s2 = s * s;
    float s4 = s2 * s2;
    float s8 = s4 * s4;
    float s16 = s8 * s8;
    float s32 = s16 * s16;
    float s64 = s32 * s32;
    float s128 = s64 * s64;
    float s256 = s128 * s128;
    float s512 = s256 * s256;
    color += uSunColor * (s512 * s256 * s128 * s4 * 1.5 + s16 * s8 * 0.18);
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
    // The sky leaves no depth behind, so whatever is drawn later is tested against the meshes
    // alone.
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    mProgram.use();
    mProgram.set("uInverseViewProjection", glm::inverse(view.viewProjection));
    mProgram.set("uCameraPosition", view.cameraPosition);
    mProgram.set("uZenith", env.skyZenith);
    mProgram.set("uHorizon", env.skyHorizon);
    // The shader raises the dot product to the 900th power, so even a small error in length would
    // change the sun's size and brightness.
    mProgram.set("uTowardSun", glm::normalize(env.towardSun));
    mProgram.set("uSunColor", env.sunColor);
    glBindVertexArray(mVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    stats.addDraw(1);
    glBindVertexArray(0);
    // Only the depth function and mask are put back; blending and culling stay off for the next
    // pass.
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
}

}  // namespace engine
