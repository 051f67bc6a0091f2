/*
 * Owns the GL objects that put a UiBatch on screen. init must succeed before draw: it builds one
 * program for each UiProgram value and records the vertex layout, and setFont supplies the glyph
 * atlas. draw uploads the whole batch into one buffer, sets blending and projection, then issues
 * one call for each range in the batch's order. A white texture stands in wherever a range or the
 * font has none, so the samplers always have something bound.
 */
#include "ui_pass.h"

#include <cstdint>

#include <glm/ext/matrix_clip_space.hpp>

#include "mip_chain.h"

namespace engine {

namespace {

// The locations must agree with the attribute table in init. Style and fill are equal at a quad's
// four corners, so they arrive constant across it; the fragment shader still adds 0.5 before
// casting them to integers, so that a tiny interpolation error cannot drop a value to the one
// below.
const char* kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec2 aLocal;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aStyle;
layout(location = 5) in vec4 aFill;
uniform mat4 uProjection;
out vec2 vUv;
out vec2 vLocal;
out vec4 vColor;
out vec4 vStyle;
out vec4 vFill;
void main() {
    vUv = aUv;
    vLocal = aLocal;
    vColor = aColor;
    vStyle = aStyle;
    vFill = aFill;
    gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

// Shapes are signed distances in pixels, negative inside. Coverage is 0.5 minus the distance,
// clamped: 1 half a pixel inside the edge, 0.5 on it, 0 half a pixel outside. On a quad whose
// shorter side is 100, a circle has radius 50, a ring runs from radius 36 to 50, and a rounded box
// has corners of 30, which stop growing at 44. The defines choose which branches are compiled; a
// shape whose branch is left out falls through to full coverage. A quarter radial fill, clockwise
// from origin 0, shows the top right quarter.
const char* kUiFragment = R"(
in vec2 vUv;
in vec2 vLocal;
in vec4 vColor;
in vec4 vStyle;
in vec4 vFill;
uniform sampler2D uFont;
uniform sampler2D uTexture;
out vec4 fragColor;
const float kPi = 3.14159265;

float boxDistance(vec2 p, vec2 halfSize, float r) {
    vec2 q = abs(p) - halfSize + r;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}

// Signed distance to a five-pointed star of outer radius r pointing up (inner radius 0.45 r).
float starDistance(vec2 p, float r) {
    const vec2 k1 = vec2(0.809016994, -0.587785252);
    const vec2 k2 = vec2(-k1.x, k1.y);
    p.x = abs(p.x);
    p -= 2.0 * max(dot(k1, p), 0.0) * k1;
    p -= 2.0 * max(dot(k2, p), 0.0) * k2;
    p.x = abs(p.x);
    p.y -= r;
    vec2 ba = 0.45 * vec2(-k1.y, k1.x) - vec2(0.0, 1.0);
    float h = clamp(dot(p, ba) / dot(ba, ba), 0.0, r);
    return length(p - ba * h) * sign(p.y * ba.x - p.x * ba.y);
}

// Coverage of the procedural shape at this pixel, with a soft edge one pixel wide.
float shapeCoverage(int shape, vec2 size) {
    vec2 p = (vLocal - 0.5) * size;
    float m = min(size.x, size.y);
    float d;
    if (shape == 1) {
        d = length(p) - m * 0.5;
    } else if (shape == 2) {
        // Corners in proportion on buttons, but no more than a finger's width on big panels.
        d = boxDistance(p, size * 0.5, min(m * 0.3, 44.0));
    } else if (shape == 3) {
        float t = m * 0.14;
        d = abs(length(p) - (m * 0.5 - t * 0.5)) - t * 0.5;
#if defined(UI_ICON) || defined(UI_RADIAL)
    } else if (shape == 4) {
        // An arrow pointing up: a triangular head over a stem.
        vec2 q = p / (m * 0.5);
        float head = max(-q.y - 0.05, (abs(q.x) + q.y - 1.0) * 0.7071);
        float stem = max(abs(q.x) - 0.34, max(q.y, -1.0 - q.y));
        d = min(head, stem) * m * 0.5;
    } else if (shape >= 5 && shape <= 8) {
        // A row of one to four stars (a rating), centred, each in its own cell of the quad.
        float n = float(shape - 4);
        float cell = size.x / n;
        float r = min(size.y, cell) * 0.48;
        float i = clamp(floor((p.x + size.x * 0.5) / cell), 0.0, n - 1.0);
        vec2 c = vec2(-size.x * 0.5 + (i + 0.5) * cell, -r * 0.08);
        d = starDistance(p - c, r);
    } else if (shape == 9) {
        // A padlock: a rounded body below and a shackle arch with its two legs above.
        vec2 q = p / (m * 0.5);
        float body = boxDistance(q - vec2(0.0, -0.38), vec2(0.74, 0.56), 0.16);
        float arch = max(abs(length(q - vec2(0.0, 0.3)) - 0.44) - 0.13, 0.3 - q.y);
        float legs = boxDistance(vec2(abs(q.x) - 0.44, q.y - 0.17), vec2(0.13, 0.17), 0.0);
        d = min(body, min(arch, legs)) * m * 0.5;
#endif
    } else {
        return 1.0;
    }
    return clamp(0.5 - d, 0.0, 1.0);
}

bool insideFill() {
    int method = int(vFill.x + 0.5);
    float amount = vFill.y;
    int origin = int(vFill.z + 0.5);
    if (method == 1) return origin == 0 ? vLocal.x <= amount : vLocal.x >= 1.0 - amount;
    if (method == 2) return origin == 0 ? vLocal.y <= amount : vLocal.y >= 1.0 - amount;
#ifdef UI_RADIAL
    if (method == 3) {
        if (amount >= 1.0) return true;
        vec2 d = vLocal - 0.5;
        float a = atan(d.x, d.y) - float(origin) * kPi * 0.5;  // 0 at the top, growing clockwise
        if (vFill.w < 0.5) a = -a;
        a = mod(a, 2.0 * kPi);
        return a <= amount * 2.0 * kPi;
    }
#endif
    return true;
}

void main() {
    vec4 c = vColor;
#if defined(UI_GLYPH)
    c.a *= texture(uFont, vUv).r;
#elif defined(UI_TEXTURED)
    if (!insideFill()) discard;
    c *= texture(uTexture, vUv);
#elif defined(UI_RADIAL)
    if (!insideFill()) discard;
    int mode = int(vStyle.x + 0.5);
    if (mode == 1) {
        c.a *= texture(uFont, vUv).r;
    } else if (mode == 2) {
        c *= texture(uTexture, vUv);
    } else {
        c.a *= shapeCoverage(int(vStyle.y + 0.5), vStyle.zw);
    }
#else
    if (!insideFill()) discard;
    c.a *= shapeCoverage(int(vStyle.y + 0.5), vStyle.zw);
#endif
    if (c.a <= 0.002) discard;
    fragColor = c;
}
)";

}  // namespace

// Deleting needs the GL context these names were made in to be current still.
UiPass::~UiPass() {
    if (mBuffer) glDeleteBuffers(1, &mBuffer);
    if (mVao) glDeleteVertexArrays(1, &mVao);
    if (mFontTexture) glDeleteTextures(1, &mFontTexture);
    if (mWhite) glDeleteTextures(1, &mWhite);
}

bool UiPass::init(GlDialect dialect, std::string& outError) {
    // One program a kind of quad (UiProgram's order), each with only its own branch of the shader.
    const char* variants[kUiProgramCount] = {"#define UI_GLYPH\n", "#define UI_TEXTURED\n", "#define UI_SHAPE\n", "#define UI_ICON\n",
                                             "#define UI_RADIAL\n"};
    // draw indexes mPrograms by the UiProgram value, so the defines must stay in the enum's order.
    // A failed build returns before any buffer or texture is made.
    for (int i = 0; i < kUiProgramCount; ++i) {
        if (!mPrograms[i].build(dialect, kUiVertex, std::string(variants[i]) + kUiFragment, outError)) return false;
    }
    glGenVertexArrays(1, &mVao);
    glBindVertexArray(mVao);
    glGenBuffers(1, &mBuffer);
    // The buffer must be bound before the attribute pointers are set, because each pointer records
    // the buffer bound at that moment. draw can then refill the same buffer without describing the
    // layout again.
    glBindBuffer(GL_ARRAY_BUFFER, mBuffer);
    const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    const struct {
        GLuint location;
        GLint size;
        std::size_t offset;
    } attributes[] = {{0, 2, offsetof(UiVertex, position)}, {1, 2, offsetof(UiVertex, uv)},    {2, 2, offsetof(UiVertex, local)},
                      {3, 4, offsetof(UiVertex, color)},    {4, 4, offsetof(UiVertex, style)}, {5, 4, offsetof(UiVertex, fill)}};
    for (const auto& a : attributes) {
        glEnableVertexAttribArray(a.location);
        glVertexAttribPointer(a.location, a.size, GL_FLOAT, GL_FALSE, stride, byteOffset(a.offset));
    }
    glBindVertexArray(0);
    const unsigned char white[4] = {255, 255, 255, 255};
    glGenTextures(1, &mWhite);
    glBindTexture(GL_TEXTURE_2D, mWhite);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter expects mipmaps; with this single level the texture would be
    // incomplete and would not sample as white.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return true;
}

// Clearing the name matters as much as deleting: draw then falls back to the white texture,
// hasFont turns false, and setFont knows to make a new one.
void UiPass::releaseFont() {
    if (mFontTexture) glDeleteTextures(1, &mFontTexture);
    mFontTexture = 0;
}

// A font that is not loaded leaves the present atlas in place. Otherwise the existing texture name
// is reused, so a changed font replaces the old pixels.
void UiPass::setFont(const FontAtlas& font) {
    if (!font.loaded()) return;
    if (!mFontTexture) glGenTextures(1, &mFontTexture);
    glBindTexture(GL_TEXTURE_2D, mFontTexture);
    // One channel is enough, as the shader reads only red, as coverage. The filter set below
    // blends between mip levels, so it needs the whole chain uploaded here.
    uploadWithMipmaps(GL_R8, GL_RED, FontAtlas::kAtlasSize, FontAtlas::kAtlasSize, 1, font.pixels().data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void UiPass::draw(const UiBatch& batch, const glm::ivec2& viewport, RenderStats& stats) {
    // An empty batch returns before any GL state is touched.
    if (batch.vertices().empty()) return;
    glBindVertexArray(mVao);
    glBindBuffer(GL_ARRAY_BUFFER, mBuffer);
    // The full contents are replaced on each draw, so the driver can hand out fresh storage
    // instead of waiting for the GPU to finish with the old.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.vertices().size() * sizeof(UiVertex)), batch.vertices().data(),
                 GL_STREAM_DRAW);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that the target's alpha builds up as coverage: a
    // half-transparent quad over an opaque pixel gives 0.5 + 1 x 0.5 = 1. With the colour factors
    // it would fall to 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Maps pixels straight to clip space: on a 1280 by 720 viewport, (640, 360) lands in the
    // centre.
    const glm::mat4 projection = glm::orthoRH_NO(0.0f, static_cast<float>(viewport.x), 0.0f, static_cast<float>(viewport.y), -1.0f, 1.0f);
    // Uniforms belong to a program, so each one needs its own copy: the font on unit 0, the sprite
    // texture on unit 1.
    for (ShaderProgram& program : mPrograms) {
        program.use();
        program.set("uProjection", projection);
        program.set("uFont", 0);
        program.set("uTexture", 1);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, mFontTexture ? mFontTexture : mWhite);
    const ShaderProgram* current = nullptr;
    for (const UiDrawRange& r : batch.ranges()) {
        const ShaderProgram& program = mPrograms[static_cast<int>(r.program)];
        // Neighbouring ranges often differ only in texture, so the program is switched only on a
        // change. The null start makes the first range select its own, as the loop above left the
        // last program in use.
        if (&program != current) program.use();
        current = &program;
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, r.texture ? r.texture : mWhite);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(r.first), static_cast<GLsizei>(r.count));
        stats.addDraw(r.count / 3);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(0);
    // Depth writes come back on because glClear obeys the mask too, and would otherwise leave old
    // depth behind. Blending stays on, and depth testing and culling stay off, so whatever draws
    // next must set those itself.
    glDepthMask(GL_TRUE);
}

}  // namespace engine
