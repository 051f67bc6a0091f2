#pragma once
// Encoded pictures (PNG, JPEG, ...) into texture pixels, with stb_image. The header is read first, so
// a picture whose size is out of bounds is refused before anything is allocated for it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/assets/asset.h"

namespace engine {

struct Texture;

struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // RGBA8, rows bottom first (as Texture::pixels)
};

// The largest side accepted by default: larger than any picture a scene shows, far below what would
// strain a phone's memory.
constexpr int kMaxImageSide = 2048;

// False, with the reason in `outWhy`, for bytes that are not a picture or one larger than
// maxSide x maxSide.
bool decodeImage(const std::uint8_t* bytes, std::size_t size, int maxSide, DecodedImage& out, std::string& outWhy);

// Puts a decoded picture into a texture: its size becomes the picture's and its version goes up so
// the GPU copy refreshes.
void applyImage(DecodedImage&& image, Texture& texture);

// The platform's placeholder for a picture that could not be had: a magenta and grey checker, plain
// to recognise. A new asset on each call, so nobody shares (or changes) another's.
AssetRef<Texture> makeFailureTexture();

}  // namespace engine
