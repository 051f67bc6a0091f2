/*
 * Turns an encoded picture in memory into bottom-first RGBA8 rows and hands them to a texture.
 * decodeImage() checks the length, then the size in the header, and only then decodes, so a
 * refused picture leaves the output untouched. applyImage() moves the pixels into the texture
 * rather than copying them, which uses up the decoded image. makeFailureTexture() sets a pattern
 * and colours only and leaves the pixels empty.
 */
#include "image_decoder.h"

#include <cstring>
#include <limits>

#include <stb_image.h>

#include "texture.h"

namespace engine {

bool decodeImage(const std::uint8_t* bytes, std::size_t size, int maxSide, DecodedImage& out, std::string& outWhy) {
    if (!bytes || size == 0) {
        outWhy = "no data";
        return false;
    }
    // stb takes the length as an int, so a larger size would not survive the cast below.
    if (size > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        outWhy = "too much data for a picture";
        return false;
    }
    const int length = static_cast<int>(size);
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(bytes, length, &width, &height, &channels)) {
        outWhy = std::string("not a picture (") + stbi_failure_reason() + ")";
        return false;
    }
    if (width < 1 || height < 1 || width > maxSide || height > maxSide) {
        outWhy = "a picture of " + std::to_string(width) + " x " + std::to_string(height) + " pixels, more than " +
                 std::to_string(maxSide) + " on a side";
        return false;
    }
    // Asking for 4 channels makes stb return RGBA for any source, so the row size below holds
    // whatever `channels` reports.
    stbi_uc* pixels = stbi_load_from_memory(bytes, length, &width, &height, &channels, 4);
    if (!pixels) {
        outWhy = std::string("the picture does not decode (") + stbi_failure_reason() + ")";
        return false;
    }
    // stb gives rows top first; textures keep them bottom first. (The global flip switch of stb is
    // not thread-safe, so the rows are turned here.)
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    out.width = width;
    out.height = height;
    out.rgba.resize(row * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        // With a height of 3, row 0 goes to row 2, row 1 stays and row 2 goes to row 0.
        std::memcpy(out.rgba.data() + row * static_cast<std::size_t>(height - 1 - y), pixels + row * static_cast<std::size_t>(y), row);
    }
    stbi_image_free(pixels);
    return true;
}

void applyImage(DecodedImage&& image, Texture& texture) {
    texture.width = image.width;
    texture.height = image.height;
    texture.pixels = std::move(image.rgba);
    ++texture.version;
}

AssetRef<Texture> makeFailureTexture() {
    auto texture = std::make_shared<Texture>();
    texture->name = "DownloadFailed";
    texture->pattern = "checker";
    texture->color = Color{1.0f, 0.0f, 1.0f, 1.0f};
    texture->secondColor = Color{0.25f, 0.25f, 0.25f, 1.0f};
    texture->width = 64;
    texture->height = 64;
    return texture;
}

}  // namespace engine
