#include "edge_filter_pass.h"

namespace engine {

namespace {

constexpr int kTexelsUnit = 1;  // the unit the nearest-filtered reads take the picture from

// One oversized triangle made from the vertex number alone: ids 0, 1 and 2 land on (-1, -1), (3,
// -1) and (-1, 3), which covers the whole screen without a diagonal seam.
const char* kVertex = R"(
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vUv = p * 0.5 + 0.5;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

// Luma of the four diagonal neighbours, read texel for texel, tells whether the pixel sits on an
// edge and the edge's direction; two filtered taps along it, a third and two thirds of the way
// out, are averaged. A software rasteriser shades blocks of pixels together and runs both sides
// of a branch for them, so there is no early way out: every tap is paid on every pixel, and the
// filter keeps to seven. The texel-for-texel reads go through a nearest-filtered sampler at texel
// centres, whose clamp to the edge keeps them on the picture at its border: cheaper on a software
// rasteriser than texelFetch with the clamp worked out in the shader, and the same texels.
const char* kFragment = R"(
in vec2 vUv;
uniform sampler2D uScene;
uniform sampler2D uSceneTexels;  // the same picture, nearest-filtered
uniform vec2 uTexel;
out vec4 fragColor;
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    vec3 centre = texture(uSceneTexels, vUv).rgb;
    float lNW = luma(texture(uSceneTexels, vUv + vec2(-1.0, -1.0) * uTexel).rgb);
    float lNE = luma(texture(uSceneTexels, vUv + vec2(1.0, -1.0) * uTexel).rgb);
    float lSW = luma(texture(uSceneTexels, vUv + vec2(-1.0, 1.0) * uTexel).rgb);
    float lSE = luma(texture(uSceneTexels, vUv + vec2(1.0, 1.0) * uTexel).rgb);
    float lM = luma(centre);
    float lMin = min(lM, min(min(lNW, lNE), min(lSW, lSE)));
    float lMax = max(lM, max(max(lNW, lNE), max(lSW, lSE)));
    vec2 dir = vec2(-((lNW + lNE) - (lSW + lSE)), (lNW + lSW) - (lNE + lSE));
    float reduce = max((lNW + lNE + lSW + lSE) * 0.03125, 0.0078125);
    float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
    dir = clamp(dir * scale, vec2(-8.0), vec2(8.0)) * uTexel;
    vec3 a = 0.5 * (texture(uScene, vUv + dir * (1.0 / 3.0 - 0.5)).rgb + texture(uScene, vUv + dir * (2.0 / 3.0 - 0.5)).rgb);
    bool plain = lMax - lMin < max(0.05, lMax * 0.12);
    fragColor = vec4(plain ? centre : a, 1.0);
}
)";

}  // namespace

EdgeFilterPass::~EdgeFilterPass() {
    release();
    if (mVao) glDeleteVertexArrays(1, &mVao);
    if (mNearest) glDeleteSamplers(1, &mNearest);
}

bool EdgeFilterPass::init(GlDialect dialect, std::string& outError) {
    if (!mProgram.build(dialect, kVertex, kFragment, outError)) return false;
    glGenVertexArrays(1, &mVao);
    glGenSamplers(1, &mNearest);
    glSamplerParameteri(mNearest, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glSamplerParameteri(mNearest, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glSamplerParameteri(mNearest, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(mNearest, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return true;
}

// Zeroing the names makes a second call harmless. mSize and mFailed stay, so begin remembers a
// size that failed.
void EdgeFilterPass::release() {
    if (mFramebuffer) glDeleteFramebuffers(1, &mFramebuffer);
    if (mColor) glDeleteTextures(1, &mColor);
    if (mDepth) glDeleteRenderbuffers(1, &mDepth);
    mFramebuffer = mColor = mDepth = 0;
}

// Leaves framebuffer 0 bound when it creates a target, so the caller has to bind the returned one
// itself.
GLuint EdgeFilterPass::begin(const glm::ivec2& size) {
    if (size != mSize) {
        release();
        mSize = size;
        mFailed = false;
    }
    if (mFramebuffer || mFailed || size.x <= 0 || size.y <= 0) return mFramebuffer;
    // Assumed failed until proven complete: an incomplete target returns 0 at once on later
    // frames, and is tried again only at a new size.
    mFailed = true;
    glGenTextures(1, &mColor);
    glBindTexture(GL_TEXTURE_2D, mColor);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The two averaged taps fall between texels and need linear filtering; the texelFetch reads
    // ignore it.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &mDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, mDepth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glGenFramebuffers(1, &mFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, mFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, mColor, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, mDepth);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        release();
        return 0;
    }
    mFailed = false;
    return mFramebuffer;
}

void EdgeFilterPass::finish(RenderStats& stats, bool filter) {
    if (!filter) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, mFramebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, mSize.x, mSize.y, 0, 0, mSize.x, mSize.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    mProgram.use();
    mProgram.set("uScene", 0);
    mProgram.set("uSceneTexels", kTexelsUnit);
    mProgram.set("uTexel", glm::vec2(1.0f / static_cast<float>(mSize.x), 1.0f / static_cast<float>(mSize.y)));
    glActiveTexture(GL_TEXTURE0 + kTexelsUnit);
    glBindTexture(GL_TEXTURE_2D, mColor);
    glBindSampler(kTexelsUnit, mNearest);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, mColor);
    glBindVertexArray(mVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    stats.addDraw(1);
    glBindVertexArray(0);
    glBindSampler(kTexelsUnit, 0);  // other passes keep the texture's own filtering on that unit
    glEnable(GL_DEPTH_TEST);
}

}  // namespace engine
