#pragma once
// The uniforms of the shared outdoor lighting functions (mesh_shaders.h: the sun, its shadow map,
// the sky's ambient and the fog), set the same way for every program that uses them.
#include "frame_view.h"
#include "shader_program.h"
#include "shadow_map.h"

namespace engine {

// Sets them on `program` (which must be in use) for this frame's view; `shadow` is the map the
// frame's lighting samples (null: no shadows), read from texture unit `shadowUnit`.
void setSunLight(ShaderProgram& program, const FrameView& view, const ShadowMap* shadow, int shadowUnit);

}  // namespace engine
