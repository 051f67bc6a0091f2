#pragma once
// A texture asset. Declared textures are procedural (a pattern name, colours and a size) until the
// window host draws them into `pixels`; downloaded and decoded pictures fill `pixels` directly.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/assets/asset.h"
#include "platform/core/color.h"

namespace engine {

struct Texture : Asset {
    int width = 4;
    int height = 4;
    std::string pattern = "solid";  // procedural look: "solid", "checker", "stripes", "noise", ...
    Color color;                    // the pattern's main colour
    Color secondColor{0.0f, 0.0f, 0.0f, 1.0f};
    std::vector<std::uint8_t> pixels;  // RGBA8, rows bottom first; empty until drawn or decoded
    int version = 0;                   // bumped whenever `pixels` change, so the GPU copy refreshes
};

}  // namespace engine
