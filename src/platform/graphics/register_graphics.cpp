/*
 * Ties the names of the graphics components to pointers to their members in the registry, one
 * chain of calls per type. Renderer is added before the mesh and trail renderers, which name it as
 * their base and so list only what they add. Play state, such as a particle system's clock or a
 * trail's points, gets no field here.
 */
#include "register_graphics.h"

#include "camera.h"
#include "light.h"
#include "material.h"
#include "mesh_renderer.h"
#include "particle_system.h"
#include "platform/registry/registry.h"
#include "trail_renderer.h"

namespace engine {

// Renderer declares this function a friend, which lets it take a pointer to the private
// mSharedMaterial. A value written through that pointer bypasses setSharedMaterial(), so a copy
// already made by material() would still be the one drawn.
void registerGraphicsComponents(Registry& registry) {
    // ParticleSystem derives from Component, not Renderer, so it lists a material of its own.
    registry.add<ParticleSystem>("ParticleSystem")
        .field("duration", &ParticleSystem::duration)
        .field("loop", &ParticleSystem::loop)
        .field("playOnAwake", &ParticleSystem::playOnAwake)
        .field("startLifetime", &ParticleSystem::startLifetime)
        .field("startSpeed", &ParticleSystem::startSpeed)
        .field("startSize", &ParticleSystem::startSize)
        .field("startRotation", &ParticleSystem::startRotation)
        .field("startColor", &ParticleSystem::startColor)
        .field("emissionRate", &ParticleSystem::emissionRate)
        .field("maxParticles", &ParticleSystem::maxParticles)
        .field("gravityModifier", &ParticleSystem::gravityModifier)
        .field("shapeRadius", &ParticleSystem::shapeRadius)
        .field("scaleWithObject", &ParticleSystem::scaleWithObject)
        .field("prewarm", &ParticleSystem::prewarm)
        .field("material", &ParticleSystem::material)
        .method("play", &ParticleSystem::play)
        .method("stop", &ParticleSystem::stop)
        .method("clear", &ParticleSystem::clear);

    // Renderer is the shared base: `Ref<Renderer>` fields take any kind of renderer.
    registry.add<Renderer>("Renderer")
        .field("material", &Renderer::mSharedMaterial)
        .field("castShadows", &Renderer::castShadows)
        .field("receiveShadows", &Renderer::receiveShadows);
    // When `mesh` is set, primitiveKind() takes the kind from it and the `primitive` field has no
    // effect there.
    registry.add<MeshRenderer>("MeshRenderer")
        .base<Renderer>()
        .field("mesh", &MeshRenderer::mesh)
        .field("primitive", &MeshRenderer::primitive)
        .field("color", &MeshRenderer::color);
    // Here `time` is how long a point is kept, in seconds, not a clock.
    registry.add<TrailRenderer>("TrailRenderer")
        .base<Renderer>()
        .field("time", &TrailRenderer::time)
        .field("width", &TrailRenderer::width)
        .field("endWidth", &TrailRenderer::endWidth)
        .field("startColor", &TrailRenderer::startColor)
        .field("endColor", &TrailRenderer::endColor)
        .field("minVertexDistance", &TrailRenderer::minVertexDistance)
        .field("straightTolerance", &TrailRenderer::straightTolerance)
        .field("emitting", &TrailRenderer::emitting)
        .field("alignToGround", &TrailRenderer::alignToGround)
        .field("edgeSoftness", &TrailRenderer::edgeSoftness)
        .field("furrows", &TrailRenderer::furrows)
        .field("furrowShade", &TrailRenderer::furrowShade)
        .field("clipArea", &TrailRenderer::clipArea)
        .field("clipHalfSize", &TrailRenderer::clipHalfSize)
        .method("clear", &TrailRenderer::clear);

    // findRenderCamera() compares `depth`, so of two enabled cameras at 0 the later one found is
    // drawn through.
    registry.add<Camera>("Camera")
        .field("fieldOfView", &Camera::fieldOfView)
        .field("nearClipPlane", &Camera::nearClipPlane)
        .field("farClipPlane", &Camera::farClipPlane)
        .field("depth", &Camera::depth)
        .field("backgroundColor", &Camera::backgroundColor);
    // `type` is an enum whose text forms, "directional" and "point", stand in its EnumNames.
    registry.add<Light>("Light")
        .field("type", &Light::type)
        .field("color", &Light::color)
        .field("intensity", &Light::intensity)
        .field("range", &Light::range)
        .field("shadows", &Light::shadows);
}

}  // namespace engine
