#include "mesh_pass.h"

#include <glm/geometric.hpp>

namespace engine {

namespace {

const char* kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aColor;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform vec4 uUvTransform;
uniform vec3 uTowardSun;
uniform float uShadowTexel;  // world metres of one shadow-map texel
uniform float uFoliage;
uniform float uTime;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vShadow;
out float vShade;

float hash(vec2 p, vec2 k, float m) { return fract(sin(dot(p, k)) * m); }

void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec3 local = aPosition;
    vec3 localNormal = aNormal;
    vColor = aColor;
    vShade = 1.0;
    float variety = 0.0;
    if (uFoliage > 0.5) {
        // Every tuft its own: turned, a little taller or shorter, a little warmer or paler.
        float turn = hash(aModel3.xz, vec2(12.9898, 78.233), 43758.5453) * 6.2831853;
        variety = hash(aModel3.xz, vec2(39.346, 11.135), 24634.6345);
        mat2 r = mat2(cos(turn), -sin(turn), sin(turn), cos(turn));
        local.xz = r * local.xz;
        localNormal.xz = r * localNormal.xz;
        local.y *= 0.85 + 0.3 * variety;
        vColor.rgb *= mix(vec3(1.05, 1.0, 0.86), vec3(0.93, 0.96, 1.04), variety);
    }
    vec4 world = model * vec4(local, 1.0);
    mat3 m = mat3(model);
    // Inverse-transpose for rotation times scale: divide by the squared axis lengths.
    vec3 s2 = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
    vNormal = m * (localNormal / max(s2, vec3(1e-8)));
    if (uFoliage > 0.5) {
        // A gentle sway that grows toward the tips, and a darker base; cut stubble is all base.
        float above = max(world.y - aModel3.y, 0.0);
        float phase = uTime * 1.7 + world.x * 0.31 + world.z * 0.23;
        world.xz += vec2(sin(phase), sin(phase * 0.83 + 1.3) * 0.7) * 0.08 * above * above;
        vShade = mix(0.45, 1.0, smoothstep(0.0, 0.7, above)) * (0.92 + 0.16 * variety);
    }
    vWorld = world.xyz;
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
    // Against shadow acne: move the lookup off the surface along its normal, more where the sun
    // grazes it, by about a shadow texel (small enough that nothing floats above its shadow).
    vec3 n = normalize(vNormal);
    float grazing = 1.0 - abs(dot(n, normalize(uTowardSun)));
    vShadow = uLightViewProjection * vec4(world.xyz + n * uShadowTexel * (0.6 + 1.4 * grazing), 1.0);
    gl_Position = uViewProjection * world;
}
)";

const char* kLitFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vShadow;
in float vShade;
uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform float uShadowsOn;
uniform float uShadowMapTexel;  // one texel in the map's texture coordinates
uniform float uFoliage;
uniform vec3 uTowardSun;
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 fragColor;

// Two bilinear (hardware-filtered) taps, most of a texel apart across the diagonal: a soft edge
// for eight texels' reads. A software rasteriser pays for every tap on every pixel, so two it is.
float sunVisibility(float slopeBias) {
    if (uShadowsOn < 0.5) return 1.0;
    vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.y <= 0.0 || p.x >= 1.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float z = p.z - slopeBias;
    return 0.5 * (texture(uShadowMap, vec3(p.xy + vec2(-0.6, -0.4) * uShadowMapTexel, z)) +
                  texture(uShadowMap, vec3(p.xy + vec2(0.6, 0.4) * uShadowMapTexel, z)));
}

// Broad patches of lighter and yellower green on level ground, tens of metres across.
vec3 groundVariation(vec3 n) {
    if (n.y < 0.9 || vWorld.y > 0.3) return vec3(1.0);
    vec2 q = vWorld.xz;
    float v = sin(q.x * 0.045 + sin(q.y * 0.031) * 1.7) * sin(q.y * 0.052 + 0.6) +
              0.5 * sin(q.x * 0.11 - q.y * 0.083 + 2.1);
    return mix(vec3(0.9, 0.93, 0.92), vec3(1.1, 1.07, 0.93), clamp(v * 0.4 + 0.5, 0.0, 1.0));
}

void main() {
    vec4 base = texture(uTexture, vUv) * vColor;
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing && uFoliage < 0.5) n = -n;
    float facing = dot(n, normalize(uTowardSun));
    float diffuse = max(facing, 0.0);
    float slopeBias = 0.0004 + 0.0012 * clamp(1.0 - facing, 0.0, 1.0);
    // Sky light from above and warm bounce from below keep shaded sides in their own colour.
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
    vec3 light = ambient + uSunColor * diffuse * (diffuse > 0.0 ? sunVisibility(slopeBias) : 1.0);
    vec3 color = base.rgb * vShade * groundVariation(n) * light;
    // Fog that reaches the horizon colour of the sky at the far edge, so the world has no rim.
    float d = distance(vWorld, uCameraPosition);
    float fog = smoothstep(uFogRange.x, uFogRange.y, d);
    color = mix(color, uFogColor, fog);
    fragColor = vec4(color, base.a);
}
)";

const char* kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
uniform mat4 uLightViewProjection;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    gl_Position = uLightViewProjection * model * vec4(aPosition, 1.0);
}
)";

const char* kDepthFragment = R"(
void main() {}
)";

constexpr int kShadowMapSize = 1024;
constexpr float kShadowRadius = 35.0f;

}  // namespace

MeshPass::~MeshPass() {
    if (mInstanceBuffer) glDeleteBuffers(1, &mInstanceBuffer);
    if (mWhite) glDeleteTextures(1, &mWhite);
}

bool MeshPass::init(GlDialect dialect, std::string& outError) {
    if (!mLit.build(dialect, kLitVertex, kLitFragment, outError)) return false;
    if (!mDepthOnly.build(dialect, kDepthVertex, kDepthFragment, outError)) return false;
    glGenBuffers(1, &mInstanceBuffer);
    const unsigned char white[4] = {255, 255, 255, 255};
    glGenTextures(1, &mWhite);
    glBindTexture(GL_TEXTURE_2D, mWhite);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    mShadowsReady = mShadow.init(kShadowMapSize);
    return true;
}

void MeshPass::upload() {
    const auto& instances = mBatcher.instances();
    glBindBuffer(GL_ARRAY_BUFFER, mInstanceBuffer);
    // Orphan last frame's storage so the driver need not wait for it.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(InstanceData)), nullptr, GL_STREAM_DRAW);
    if (!instances.empty()) {
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(instances.size() * sizeof(InstanceData)), instances.data());
    }
}

const glm::mat4* MeshPass::fitShadow(const FrameView& view) {
    mShadowsFitted = view.environment.shadows && mShadowsReady;
    if (!mShadowsFitted) return nullptr;
    mShadow.fit(view, kShadowRadius);
    return &mShadow.lightViewProjection();
}

void MeshPass::prepare(const FrameView& view, RenderStats& stats) {
    mBatcher.build(view.cameraPosition);
    upload();
    mShadowsDrawn = false;
    if (!mShadowsFitted) return;
    mShadowsFitted = false;

    mShadow.bindForWriting();
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);  // planes have no back, and thin parts must still cast
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    mDepthOnly.use();
    mDepthOnly.set("uLightViewProjection", mShadow.lightViewProjection());
    for (const DrawBatch& b : mBatcher.shadowBatches()) {
        b.mesh->bindWithInstances(mInstanceBuffer, b.firstInstance * sizeof(InstanceData));
        b.mesh->drawInstanced(static_cast<GLsizei>(b.instanceCount));
        stats.addDraw(b.mesh->triangleCount(), b.instanceCount);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, view.framebuffer);
    glViewport(0, 0, view.viewport.x, view.viewport.y);
    mShadowsDrawn = true;
}

void MeshPass::setFrameUniforms(const FrameView& view) {
    const Environment& env = view.environment;
    mLit.use();
    mLit.set("uViewProjection", view.viewProjection);
    mLit.set("uLightViewProjection", mShadow.lightViewProjection());
    mLit.set("uShadowsOn", mShadowsDrawn ? 1.0f : 0.0f);
    mLit.set("uTowardSun", glm::normalize(env.towardSun));
    mLit.set("uSunColor", env.sunColor);
    mLit.set("uSkyAmbient", env.skyAmbient);
    mLit.set("uGroundAmbient", env.groundAmbient);
    mLit.set("uCameraPosition", view.cameraPosition);
    mLit.set("uFogColor", env.skyHorizon);
    mLit.set("uFogRange", glm::vec2(env.fogStart, env.fogEnd));
    mLit.set("uTime", view.time);
    mLit.set("uShadowTexel", 2.0f * kShadowRadius / static_cast<float>(kShadowMapSize));
    mLit.set("uShadowMapTexel", 1.0f / static_cast<float>(kShadowMapSize));
    mLit.set("uTexture", 0);
    mLit.set("uShadowMap", 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, mShadow.depthTexture());
    glActiveTexture(GL_TEXTURE0);
}

void MeshPass::drawBatches(bool transparent, RenderStats& stats) {
    for (const DrawBatch& b : mBatcher.batches()) {
        if (b.transparent != transparent) continue;
        const bool foliage = b.mesh->foliage();
        mLit.set("uFoliage", foliage ? 1.0f : 0.0f);
        if (!transparent) {
            if (foliage)
                glDisable(GL_CULL_FACE);
            else
                glEnable(GL_CULL_FACE);
        }
        glBindTexture(GL_TEXTURE_2D, b.texture ? b.texture : mWhite);
        mLit.set("uUvTransform", b.uvTransform);
        b.mesh->bindWithInstances(mInstanceBuffer, b.firstInstance * sizeof(InstanceData));
        b.mesh->drawInstanced(static_cast<GLsizei>(b.instanceCount));
        stats.addDraw(b.mesh->triangleCount(), b.instanceCount);
        stats.objects += b.instanceCount;
    }
}

void MeshPass::drawOpaque(const FrameView& view, RenderStats& stats) {
    setFrameUniforms(view);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // the left-handed projection mirrors the meshes' outward winding
    drawBatches(false, stats);
}

void MeshPass::drawTransparent(const FrameView& view, RenderStats& stats) {
    setFrameUniforms(view);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    drawBatches(true, stats);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

}  // namespace engine
