#pragma once
// Named assets that components reference from scene files: sprites, sound clips, textures,
// materials, animation controllers and clips. The library that holds them is assets.h.
#include <memory>
#include <string>

namespace engine {

struct Asset {
    virtual ~Asset() = default;
    std::string name;
};

template <class T>
using AssetRef = std::shared_ptr<T>;

}  // namespace engine
