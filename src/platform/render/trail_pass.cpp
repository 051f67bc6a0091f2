/*
 * Gathers ribbon strips into one vertex array and draws them blended with the shared sun lighting.
 * After init(), a round is clear(), add() for each ribbon, then draw(), which uploads all the
 * vertices at once and issues one call per strip. The strips stay until clear(), so drawing again
 * repeats them.
 */
#include "trail_pass.h"

#include <cstdint>

#include "mesh_shaders.h"
#include "sun_light.h"

namespace engine {

namespace {

// A ribbon is lit as level ground at its place would be (it lies on the soil, or is a thin streak
// in the air), so its normal is straight up; the shadow lookup moves up off it like the ground's.
const char* kTrailVertexMain = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform vec3 uTowardSun;
uniform float uShadowTexel;
out vec3 vWorld;
out vec4 vColor;
out vec3 vShadow;
void main() {
    vWorld = aPosition;
    vColor = aColor;
    vShadow = shadowCoordOf(aPosition, vec3(0.0, 1.0, 0.0), uTowardSun, uShadowTexel, uLightViewProjection);
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Light and fog change only the colour; the vertex alpha passes through, so the ribbon's fades
// survive.
const char* kTrailFragmentMain = R"(
in vec3 vWorld;
in vec4 vColor;
in vec3 vShadow;
out vec4 fragColor;
void main() {
    vec3 color = vColor.rgb * lightAt(vec3(0.0, 1.0, 0.0), vShadow);
    fragColor = vec4(withFog(color, vWorld), vColor.a);
}
)";

// Kept off unit 0, which setLight() makes active again when it is done.
constexpr int kTrailShadowUnit = 1;

}  // namespace

TrailPass::~TrailPass() {
    if (mBuffer) glDeleteBuffers(1, &mBuffer);
    if (mVao) glDeleteVertexArrays(1, &mVao);
}

bool TrailPass::init(GlDialect dialect, std::string& outError) {
    const std::string vertex = shadowCoordFunctions() + kTrailVertexMain;
    const std::string fragment = sunLightingFunctions() + kTrailFragmentMain;
    if (!mProgram.build(dialect, vertex, fragment, outError)) return false;
    glGenVertexArrays(1, &mVao);
    // The vertex array records the attribute layout and the buffer bound at each
    // glVertexAttribPointer call, so the buffer must be bound first.
    glBindVertexArray(mVao);
    glGenBuffers(1, &mBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, mBuffer);
    const auto stride = static_cast<GLsizei>(sizeof(RibbonVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, byteOffset(offsetof(RibbonVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, byteOffset(offsetof(RibbonVertex, color)));
    glBindVertexArray(0);
    return true;
}

void TrailPass::clear() {
    mVertices.clear();
    mStrips.clear();
}

// Four vertices are two cross-sections, the shortest ribbon with any length. A strip of 6 added
// after 10 vertices is stored as (10, 6).
void TrailPass::add(std::vector<RibbonVertex>&& strip) {
    if (strip.size() < 4) return;
    mStrips.emplace_back(static_cast<GLint>(mVertices.size()), static_cast<GLsizei>(strip.size()));
    mVertices.insert(mVertices.end(), strip.begin(), strip.end());
}

// The program must already be in use. With no shadow map, texture 0 is bound so that no earlier
// map stays on the unit.
void TrailPass::setLight(const FrameView& view, const ShadowMap* shadow) {
    mProgram.set("uViewProjection", view.viewProjection);
    setSunLight(mProgram, view, shadow, kTrailShadowUnit);
    glActiveTexture(GL_TEXTURE0 + kTrailShadowUnit);
    glBindTexture(GL_TEXTURE_2D, shadow ? shadow->depthTexture() : 0);
    glActiveTexture(GL_TEXTURE0);
}

void TrailPass::draw(const FrameView& view, const ShadowMap* shadow, RenderStats& stats) {
    if (mStrips.empty()) return;
    glBindVertexArray(mVao);
    // The array buffer binding is not part of the vertex array's state, so glBufferData needs it
    // bound here.
    glBindBuffer(GL_ARRAY_BUFFER, mBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mVertices.size() * sizeof(RibbonVertex)), mVertices.data(), GL_STREAM_DRAW);
    glEnable(GL_DEPTH_TEST);
    // Ribbons are hidden by nearer meshes but write no depth, so overlapping ones blend instead of
    // cutting each other out.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha adds up as coverage: 0.5 drawn over 0.5 gives 0.75, where the colour factors would
    // give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    mProgram.use();
    setLight(view, shadow);
    for (const auto& [first, count] : mStrips) {
        glDrawArrays(GL_TRIANGLE_STRIP, first, count);
        // A strip of n vertices is n - 2 triangles, so 6 count as 4, including the joining ones of
        // no area. add() keeps n at 4 or more.
        stats.addDraw(static_cast<std::size_t>(count - 2));
        ++stats.objects;
    }
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
}

}  // namespace engine
