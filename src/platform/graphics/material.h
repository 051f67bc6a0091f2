#pragma once
// A surface material: main texture with its offset and scale (tiling), a colour with alpha, a
// self-lit colour, and whether it is drawn blended. Renderers share the declared material until game code changes theirs
// (Renderer::material), so a change never leaks into other objects or the next scene.
#include <glm/vec2.hpp>

#include "platform/assets/asset.h"
#include "platform/core/color.h"

namespace engine {

struct Texture;

struct Material : Asset {
    AssetRef<Texture> mainTexture;
    glm::vec2 mainTextureOffset{0.0f};
    glm::vec2 mainTextureScale{1.0f};
    Color color;
    // Light of its own, as a multiple of the surface's colour (alpha unused): added to the sun and
    // sky light, so that a lamp's lens keeps its colour in shade. Black: none.
    Color emission{0.0f, 0.0f, 0.0f, 1.0f};
    bool transparent = false;
};

}  // namespace engine
