#include "trail_pass.h"

#include <cstdint>

namespace engine {

namespace {

const char* kTrailVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec4 vColor;
void main() {
    vWorld = aPosition;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* kTrailFragment = R"(
in vec3 vWorld;
in vec4 vColor;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 fragColor;
void main() {
    float d = distance(vWorld, uCameraPosition);
    float fog = clamp((d - uFogRange.x) / max(uFogRange.y - uFogRange.x, 1.0), 0.0, 1.0);
    fragColor = vec4(mix(vColor.rgb, uFogColor, fog * fog), vColor.a);
}
)";

}  // namespace

TrailPass::~TrailPass() {
    if (mBuffer) glDeleteBuffers(1, &mBuffer);
    if (mVao) glDeleteVertexArrays(1, &mVao);
}

bool TrailPass::init(GlDialect dialect, std::string& outError) {
    if (!mProgram.build(dialect, kTrailVertex, kTrailFragment, outError)) return false;
    glGenVertexArrays(1, &mVao);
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

void TrailPass::add(std::vector<RibbonVertex>&& strip) {
    if (strip.size() < 4) return;
    mStrips.emplace_back(static_cast<GLint>(mVertices.size()), static_cast<GLsizei>(strip.size()));
    mVertices.insert(mVertices.end(), strip.begin(), strip.end());
}

void TrailPass::draw(const FrameView& view, RenderStats& stats) {
    if (mStrips.empty()) return;
    glBindVertexArray(mVao);
    glBindBuffer(GL_ARRAY_BUFFER, mBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mVertices.size() * sizeof(RibbonVertex)), mVertices.data(), GL_STREAM_DRAW);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    mProgram.use();
    mProgram.set("uViewProjection", view.viewProjection);
    mProgram.set("uCameraPosition", view.cameraPosition);
    mProgram.set("uFogColor", view.environment.skyHorizon);
    mProgram.set("uFogRange", glm::vec2(view.environment.fogStart, view.environment.fogEnd));
    for (const auto& [first, count] : mStrips) {
        glDrawArrays(GL_TRIANGLE_STRIP, first, count);
        stats.addDraw(static_cast<std::size_t>(count - 2));
        ++stats.objects;
    }
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
}

}  // namespace engine
