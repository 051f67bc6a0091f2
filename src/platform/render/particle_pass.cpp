/*
 * One quad is expanded on the GPU for every sprite. init() records two buffers in a vertex array:
 * a fixed one with the four corners, and one that draw() refills with the frame's sprites. The
 * vertex shader turns and scales the corners in the camera's plane, and the fragment shader fades
 * them into a disc. init() must have succeeded before draw(), and both need the GL context
 * current, as does the destructor.
 */
#include "particle_pass.h"

#include <algorithm>
#include <cstdint>

#include <glm/geometric.hpp>

namespace engine {

namespace {

// The corners span -0.5 to 0.5, so the size is the sprite's full width; vCorner doubles them,
// which puts the disc's rim at length 1. For a size of 2 the ground fade is zero at the ground and
// reaches full strength at a height of 0.9.
const char* kParticleVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aPositionSize;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aRotation;
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vCorner;
out vec4 vColor;
out float vGroundFade;
void main() {
    float c = cos(aRotation);
    float s = sin(aRotation);
    vec2 r = vec2(aCorner.x * c - aCorner.y * s, aCorner.x * s + aCorner.y * c) * aPositionSize.w;
    vec3 world = aPositionSize.xyz + uCameraRight * r.x + uCameraUp * r.y;
    vCorner = aCorner * 2.0;
    vColor = aColor;
    // The ground is level at height 0: a sprite thins out over its lower part as it nears it, so
    // the ground never cuts it off along a hard line.
    vGroundFade = world.y / max(aPositionSize.w * 0.45, 0.01);
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

const char* kParticleFragment = R"(
in vec2 vCorner;
in vec4 vColor;
in float vGroundFade;
out vec4 fragColor;
void main() {
    float d = length(vCorner);
    float alpha = (1.0 - smoothstep(0.1, 1.0, d)) * clamp(vGroundFade, 0.0, 1.0) * vColor.a;
    if (alpha <= 0.003) discard;
    fragColor = vec4(vColor.rgb, alpha);
}
)";

}  // namespace

ParticlePass::~ParticlePass() {
    if (mInstances) glDeleteBuffers(1, &mInstances);
    if (mCorners) glDeleteBuffers(1, &mCorners);
    if (mVao) glDeleteVertexArrays(1, &mVao);
}

bool ParticlePass::init(GlDialect dialect, std::string& outError) {
    if (!mProgram.build(dialect, kParticleVertex, kParticleFragment, outError)) return false;
    glGenVertexArrays(1, &mVao);
    glBindVertexArray(mVao);
    const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
    glGenBuffers(1, &mCorners);
    glBindBuffer(GL_ARRAY_BUFFER, mCorners);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glGenBuffers(1, &mInstances);
    glBindBuffer(GL_ARRAY_BUFFER, mInstances);
    const auto stride = static_cast<GLsizei>(sizeof(ParticleSprite));
    glEnableVertexAttribArray(1);
    // Four floats from `position` on take in the size as well, so `size` must stay directly behind
    // `position` in ParticleSprite.
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, byteOffset(offsetof(ParticleSprite, position)));
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, byteOffset(offsetof(ParticleSprite, color)));
    glVertexAttribDivisor(2, 1);
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, byteOffset(offsetof(ParticleSprite, rotation)));
    glVertexAttribDivisor(3, 1);
    glBindVertexArray(0);
    return true;
}

void ParticlePass::draw(const FrameView& view, std::vector<ParticleSprite>& sprites, RenderStats& stats) {
    if (sprites.empty()) return;
    const glm::vec3 eye = view.cameraPosition;
    // Blending without depth writes gives the right picture only from back to front. Squared
    // distances sort the same as true ones, and the caller's own vector is reordered.
    std::sort(sprites.begin(), sprites.end(), [&](const ParticleSprite& a, const ParticleSprite& b) {
        return glm::dot(a.position - eye, a.position - eye) > glm::dot(b.position - eye, b.position - eye);
    });
    glBindVertexArray(mVao);
    glBindBuffer(GL_ARRAY_BUFFER, mInstances);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sprites.size() * sizeof(ParticleSprite)), sprites.data(), GL_STREAM_DRAW);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: 0.5 over 1 gives 0.5 + 1 x
    // 0.5 = 1, where the colour's factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    mProgram.use();
    mProgram.set("uViewProjection", view.viewProjection);
    mProgram.set("uCameraRight", view.cameraRight);
    mProgram.set("uCameraUp", view.cameraUp);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(sprites.size()));
    stats.addDraw(2, sprites.size());
    stats.objects += sprites.size();
    glBindVertexArray(0);
    // The depth mask also governs glClear, so leaving it off would stop the next frame's depth
    // clear.
    glDepthMask(GL_TRUE);
}

}  // namespace engine
