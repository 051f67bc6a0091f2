/*
 * Walks the live components of the active and the persistent scene and turns them into plain data
 * for the passes: mesh draws, ribbon strips, the light and sky settings, and the list of particle
 * systems. Meshes pass through culling, a choice of detail and material resolution before they
 * reach the batcher; meshes and textures come through the caller's GpuResolvers, so no GL call is
 * made here. Trails are built into vertices on the CPU for the current camera position.
 */
#include "scene_collector.h"

#include <algorithm>
#include <optional>

#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/matrix.hpp>

#include "platform/graphics/camera.h"
#include "platform/graphics/light.h"
#include "platform/graphics/material.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/graphics/particle_system.h"
#include "platform/graphics/trail_renderer.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene.h"
#include "view_frustum.h"

namespace engine {

namespace {

constexpr float kFogFullAt = 300.0f;

// How far outside the view a shadow caster may stand and still be drawn into the shadow map.
constexpr float kShadowCasterMargin = 20.0f;

glm::vec3 toVec3(const Color& c) { return {c.r, c.g, c.b}; }

// The active scene comes first, then the persistent one. sceneEnvironment() depends on that order,
// as it takes the first directional light it meets.
template <class T, class Fn>
void forEachLive(Runtime& runtime, Fn&& fn) {
    for (Scene* scene : {&runtime.activeScene(), &runtime.persistentScene()}) {
        for (T* c : scene->componentsOfType<T>()) {
            if (c->isActiveAndEnabled()) fn(*c);
        }
    }
}

// The cheapest tuft mesh that looks the same from here: the card far away, blades of one triangle
// some way off, the stubble for a tuft cut low.
PrimitiveKind tuftDetail(const glm::mat4& model, float distance) {
    // Tested from the far end inward, so a tuft beyond either distance gets that mesh even when it
    // is cut low.
    if (distance > kTuftCardDistance) return PrimitiveKind::TuftCard;
    if (distance > kTuftFarDistance) return PrimitiveKind::TuftFar;
    // The length of a model matrix column is the scale along that axis, whatever the rotation. The
    // wider of x and z counts as the breadth.
    const float breadth = std::max(glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[2])));
    const float height = glm::length(glm::vec3(model[1]));
    return height < breadth * kTuftStubbleAspect ? PrimitiveKind::TuftStubble : PrimitiveKind::Tuft;
}

// The grass patches of the lit shader (groundVariation in mesh_shaders.cpp) touch only a pixel whose
// colour is a green (its green at least 0.04 above its red and blue) on level ground no higher than
// 0.3 m. A draw whose colour range, or whose bounds, rule that out never takes them.
constexpr float kGroundTintGreen = 0.04f;
constexpr float kGroundTintTop = 0.3f;

// Errs toward true: a false must be certain, because the draw then goes without the patches. It
// sets the highest possible green against the lowest possible red and blue. Untextured (0.3, 0.5,
// 0.2) gives 0.5 - 0.3 = 0.2, above 0.04, so true; a grey of 0.5 gives 0, so false. Taking min and
// max of both products keeps the range in order even for a negative colour factor.
bool mayTakeGroundTint(const glm::vec4& color, const TexelRange& texels, float lowestY) {
    if (lowestY > kGroundTintTop) return false;
    const glm::vec3 a = glm::vec3(texels.lowest) * glm::vec3(color);
    const glm::vec3 b = glm::vec3(texels.highest) * glm::vec3(color);
    const glm::vec3 low = glm::min(a, b);
    const glm::vec3 high = glm::max(a, b);
    return high.y - std::max(low.x, low.z) > kGroundTintGreen;
}

}  // namespace

Environment sceneEnvironment(Runtime& runtime, const Camera* camera) {
    Environment env;
    bool haveSun = false;
    forEachLive<Light>(runtime, [&](Light& light) {
        // This return skips one light, not the loop. If no directional light is live, the sun
        // fields keep their defaults.
        if (haveSun || light.type != LightType::Directional) return;
        haveSun = true;
        // A light shines along its forward axis, so the direction to the sun is the opposite.
        env.towardSun = -light.transform().forward();
        env.sunColor = toVec3(light.color) * light.intensity;
        env.shadows = light.shadows;
    });
    if (camera) {
        const glm::vec3 bg = toVec3(camera->backgroundColor);
        env.skyHorizon = glm::mix(bg, glm::vec3(1.0f), 0.35f);
        env.skyZenith = bg * glm::vec3(0.65f, 0.78f, 0.98f);
        // The mix with grey keeps a floor under the ambient light: a black background still gives
        // 0.62 x 0.55 x 0.95, about 0.32.
        env.skyAmbient = glm::mix(env.skyZenith, glm::vec3(0.62f), 0.55f) * 0.95f;
        // The fog is whole well before the ground ends (the levels' meadow reaches about 350 m
        // out), so the land melts into the sky instead of ending at a line.
        env.fogEnd = std::max(std::min(camera->farClipPlane * 0.9f, kFogFullAt), env.fogStart + 1.0f);
        // This must follow fogEnd, which is worked out from the unshortened start. With a far
        // plane at 200 and a fogStart of 100, fogEnd is max(180, 101) = 180 and fogStart drops to
        // 90.
        env.fogStart = std::min(env.fogStart, env.fogEnd * 0.5f);
    }
    return env;
}

FrameView cameraView(const Camera& camera, const glm::ivec2& viewport) {
    const Transform& t = camera.transform();
    // Only position and rotation are passed on, so a scale on the camera's object does not distort
    // the view.
    return makeFrameView(t.position(), glm::mat4_cast(t.rotation()), camera.fieldOfView, camera.nearClipPlane, camera.farClipPlane,
                         viewport);
}

// Without a `view` nothing is culled and tufts keep their full mesh. `shadowVolume` counts only
// together with a view; when it is null, casters are kept within kShadowCasterMargin of the view
// instead.
void collectMeshes(Runtime& runtime, const GpuResolvers& gpu, DrawBatcher& out, const FrameView* view, const glm::mat4* shadowVolume) {
    const std::optional<ViewFrustum> frustum = view ? std::optional<ViewFrustum>(ViewFrustum(view->viewProjection)) : std::nullopt;
    const std::optional<ViewFrustum> shadowFrustum = shadowVolume ? std::optional<ViewFrustum>(ViewFrustum(*shadowVolume)) : std::nullopt;
    forEachLive<MeshRenderer>(runtime, [&](MeshRenderer& r) {
        MeshDraw d;
        PrimitiveKind kind = r.primitiveKind();
        d.model = r.transform().localToWorld();
        if (r.mesh) d.model = glm::scale(d.model, r.mesh->size);
        bool castsShadow = r.castShadows;
        const glm::vec3 centre(d.model[3]);
        // Taken before tuftDetail() may swap the mesh, so culling does not depend on the level of
        // detail.
        const float radius = boundingRadius(kind, d.model);
        if (frustum) {
            d.inView = frustum->sphereVisible(centre, radius);
            if (castsShadow) {
                castsShadow = shadowFrustum ? shadowFrustum->sphereVisible(centre, radius)
                                            : frustum->sphereVisible(centre, radius, kShadowCasterMargin);
            }
            // An object outside the view goes on if its shadow may still fall into it.
            if (!d.inView && !castsShadow) return;
            if (kind == PrimitiveKind::Tuft) kind = tuftDetail(d.model, glm::distance(centre, view->cameraPosition));
        }
        d.mesh = gpu.mesh(kind);
        if (!d.mesh) return;
        const Material* material = r.drawMaterial();
        glm::vec4 color = toVec4(r.color);
        TexelRange texels;
        texels.lowest = texels.highest = glm::vec4(1.0f);  // untextured: the plain white texture
        if (material) {
            color *= toVec4(material->color);
            d.texture = material->mainTexture ? gpu.texture(material->mainTexture) : 0;
            if (material->mainTexture) texels = gpu.texelRange ? gpu.texelRange(material->mainTexture) : TexelRange{};
            d.uvTransform = {material->mainTextureScale, material->mainTextureOffset};
            d.emission = glm::vec3(toVec4(material->emission));
            d.transparent = material->transparent;
        }
        // A fully transparent object is dropped altogether and casts no shadow either.
        if (color.w <= 0.0f) return;
        // The small tolerance keeps rounding in the colour product from sending a solid object to
        // the blended pass: 0.9995 stays opaque, 0.99 is blended.
        d.transparent = d.transparent || color.w < 0.999f;
        d.color = color;
        const bool tuft = kind == PrimitiveKind::Tuft || kind == PrimitiveKind::TuftCard || kind == PrimitiveKind::TuftStubble ||
                          kind == PrimitiveKind::TuftFar;
        // The centre's height less the radius is a lower bound for the object: a centre at 1 with
        // a radius of 0.5 gives 0.5, above 0.3, so no tint.
        d.groundTint = !tuft && mayTakeGroundTint(color, texels, centre.y - radius);
        d.castsShadow = castsShadow && !d.transparent;
        // A second test is needed because transparency is known only now: a blended object outside
        // the view passed the first one as a caster, but casts nothing.
        if (!d.inView && !d.castsShadow) return;
        out.add(d);
    });
}

void collectTrails(Runtime& runtime, const glm::vec3& cameraPosition, std::vector<std::vector<RibbonVertex>>& out) {
    const double now = runtime.time().gameClock();
    forEachLive<TrailRenderer>(runtime, [&](TrailRenderer& trail) {
        if (trail.points().empty()) return;
        RibbonStyle style;
        style.lifetime = trail.time;
        style.startWidth = trail.width;
        style.endWidth = trail.endWidth;
        style.flat = trail.alignToGround;
        style.edgeSoftness = trail.edgeSoftness;
        style.furrows = trail.furrows;
        style.furrowShade = trail.furrowShade;
        // The inverse takes world points into the area's own space, where the clip rectangle is
        // aligned with the axes however the area is turned.
        if (const SceneObject* area = trail.clipArea.get()) {
            style.clip = RibbonClip{glm::inverse(area->transform().localToWorld()), trail.clipHalfSize};
        }
        glm::vec4 tint(1.0f);
        if (const Material* m = trail.drawMaterial()) tint = toVec4(m->color);
        style.startColor = toVec4(trail.startColor) * tint;
        style.endColor = toVec4(trail.endColor) * tint;
        // While emitting, the ribbon reaches up to the object; afterwards it ends at its last
        // point and stays behind when the object moves on. back() is valid because empty trails
        // returned above.
        const glm::vec3 head = trail.emitting ? trail.transform().position() : trail.points().back().position;
        std::vector<RibbonVertex> strip;
        buildRibbon(trail.points(), head, now, style, cameraPosition, strip);
        if (!strip.empty()) out.push_back(std::move(strip));
    });
}

// The pointers are not owned and hold only as long as the components live, so the list is gathered
// anew for each frame.
std::vector<ParticleSystem*> liveParticleSystems(Runtime& runtime) {
    std::vector<ParticleSystem*> out;
    forEachLive<ParticleSystem>(runtime, [&](ParticleSystem& p) { out.push_back(&p); });
    return out;
}

}  // namespace engine
