#pragma once
// A sprite for UI images: a procedural shape in a colour, or a texture.
#include <string>

#include <glm/vec2.hpp>

#include "platform/assets/asset.h"
#include "platform/core/color.h"

namespace engine {

struct Texture;

struct Sprite : Asset {
    std::string shape = "square";  // procedural shape: "square", "circle", "rounded", "ring", "arrow", ...
    Color color;
    glm::vec2 size{64.0f, 64.0f};  // native size in pixels
    AssetRef<Texture> texture;     // when set, drawn instead of the shape
};

}  // namespace engine
