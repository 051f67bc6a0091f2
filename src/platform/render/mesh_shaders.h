#pragma once
// The GLSL of the mesh pass (mesh_pass.h). Two lit programs share one set of lighting functions:
// the general one lights every pixel; the foliage one lights crop tufts at their vertices, since a
// field of thin blades covers much of the screen and each blade is only a few pixels wide, so its
// pixels are a colour and nothing more. A depth-only program renders the sun's shadow map. Other
// passes that lie in the same outdoor light (the worked-soil ribbons) take the same functions.
#include <string>

namespace engine {

std::string litVertexShader();
// `groundTint`: with the grass patches (groundVariation); without, for draws that never take them.
// `textured`: false for draws without a texture, which take their colour alone.
std::string litFragmentShader(bool groundTint = true, bool textured = true);
std::string foliageVertexShader();
std::string foliageFragmentShader();
std::string depthVertexShader();
std::string depthFragmentShader();
// The sun's light, its shadow lookup and the fog (lightAt, sunVisibility, withFog and their
// uniforms), and where a world point falls in the shadow map (shadowCoordOf), for any program.
std::string sunLightingFunctions();
std::string shadowCoordFunctions();

}  // namespace engine
