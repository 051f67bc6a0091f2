/*
 * Copies one frame's sun, ambient, fog and shadow values into a program's uniforms; names the
 * program lacks are skipped through location -1.
 */
#include "sun_light.h"

#include <glm/geometric.hpp>

namespace engine {

void setSunLight(ShaderProgram& program, const FrameView& view, const ShadowMap* shadow, int shadowUnit) {
    const Environment& env = view.environment;
    program.set("uTowardSun", glm::normalize(env.towardSun));
    program.set("uSunColor", env.sunColor);
    program.set("uSkyAmbient", env.skyAmbient);
    program.set("uGroundAmbient", env.groundAmbient);
    program.set("uCameraPosition", view.cameraPosition);
    // Fog takes the sky's horizon colour, so distant ground fades into the sky behind it.
    program.set("uFogColor", env.skyHorizon);
    program.set("uFogRange", glm::vec2(env.fogStart, env.fogEnd));
    program.set("uShadowsOn", shadow ? 1.0f : 0.0f);
    program.set("uLightViewProjection", shadow ? shadow->lightViewProjection() : glm::mat4(1.0f));
    program.set("uShadowTexel", shadow ? shadow->texelMetres() : 0.0f);
    // One texel in texture coordinates, 1/1024 for a 1024 map, whereas uShadowTexel is in metres.
    program.set("uShadowMapTexel", shadow && shadow->size() > 0 ? 1.0f / static_cast<float>(shadow->size()) : 0.0f);
    program.set("uShadowMap", shadowUnit);
}

}  // namespace engine
