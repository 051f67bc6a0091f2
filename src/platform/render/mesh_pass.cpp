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
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vShadow;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    mat3 m = mat3(model);
    // Inverse-transpose for rotation times scale: divide by the squared axis lengths.
    vec3 s2 = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
    vNormal = m * (aNormal / max(s2, vec3(1e-8)));
    vWorld = world.xyz;
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
    vColor = aColor;
    // Offset along the normal against shadow acne on slopes.
    vShadow = uLightViewProjection * vec4(world.xyz + normalize(vNormal) * 0.04, 1.0);
    gl_Position = uViewProjection * world;
}
)";

const char* kLitFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vShadow;
uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform float uShadowsOn;
uniform vec3 uTowardSun;
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 fragColor;

float sunVisibility() {
    if (uShadowsOn < 0.5) return 1.0;
    vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.y <= 0.0 || p.x >= 1.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    vec2 texel = 1.0 / vec2(textureSize(uShadowMap, 0));
    float sum = 0.0;
    sum += texture(uShadowMap, vec3(p.xy + vec2(-0.5, -0.5) * texel, p.z - 0.0015));
    sum += texture(uShadowMap, vec3(p.xy + vec2(0.5, -0.5) * texel, p.z - 0.0015));
    sum += texture(uShadowMap, vec3(p.xy + vec2(-0.5, 0.5) * texel, p.z - 0.0015));
    sum += texture(uShadowMap, vec3(p.xy + vec2(0.5, 0.5) * texel, p.z - 0.0015));
    return sum * 0.25;
}

void main() {
    vec4 base = texture(uTexture, vUv) * vColor;
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    float diffuse = max(dot(n, uTowardSun), 0.0);
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
    vec3 light = ambient + uSunColor * diffuse * sunVisibility();
    vec3 color = base.rgb * light;
    float d = distance(vWorld, uCameraPosition);
    float fog = clamp((d - uFogRange.x) / max(uFogRange.y - uFogRange.x, 1.0), 0.0, 1.0);
    color = mix(color, uFogColor, fog * fog);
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

} // namespace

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
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(InstanceData)), nullptr,
                 GL_STREAM_DRAW);
    if (!instances.empty()) {
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(instances.size() * sizeof(InstanceData)),
                        instances.data());
    }
}

void MeshPass::prepare(const FrameView& view, RenderStats& stats) {
    mBatcher.build(view.cameraPosition);
    upload();
    mShadowsDrawn = false;
    if (!view.environment.shadows || !mShadowsReady) return;

    mShadow.fit(view, kShadowRadius);
    mShadow.bindForWriting();
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);  // planes have no back, and thin parts must still cast
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    mDepthOnly.use();
    mDepthOnly.set("uLightViewProjection", mShadow.lightViewProjection());
    for (const DrawBatch& b : mBatcher.batches()) {
        if (b.transparent || !b.castsShadow) continue;
        b.mesh->bindWithInstances(mInstanceBuffer, b.firstInstance * sizeof(InstanceData));
        b.mesh->drawInstanced(static_cast<GLsizei>(b.instanceCount));
        stats.addDraw(b.mesh->triangleCount(), b.instanceCount);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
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
    mLit.set("uTexture", 0);
    mLit.set("uShadowMap", 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, mShadow.depthTexture());
    glActiveTexture(GL_TEXTURE0);
}

void MeshPass::drawBatches(bool transparent, RenderStats& stats) {
    for (const DrawBatch& b : mBatcher.batches()) {
        if (b.transparent != transparent) continue;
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

} // namespace engine
