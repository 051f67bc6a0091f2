/*
 * Uploads a texture with mipmaps computed on the CPU: level 0 goes up as given, then each level is
 * box-filtered from the one before until both sides are 1.
 */
#include "mip_chain.h"

#include <algorithm>

namespace engine {

std::vector<std::uint8_t> halveTexels(const std::uint8_t* pixels, int width, int height, int channels, int& outWidth, int& outHeight) {
    outWidth = std::max(1, width / 2);
    outHeight = std::max(1, height / 2);
    std::vector<std::uint8_t> out(static_cast<std::size_t>(outWidth) * static_cast<std::size_t>(outHeight) *
                                  static_cast<std::size_t>(channels));
    const auto at = [&](int x, int y, int c) {
        return static_cast<unsigned>(pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) *
                                                static_cast<std::size_t>(channels) +
                                            static_cast<std::size_t>(c)]);
    };
    std::size_t i = 0;
    for (int y = 0; y < outHeight; ++y) {
        // The clamp matters when a side is 1: the same row is read twice, so a 4x1 level still
        // averages to 2x1.
        const int y0 = std::min(2 * y, height - 1);
        const int y1 = std::min(2 * y + 1, height - 1);
        for (int x = 0; x < outWidth; ++x) {
            const int x0 = std::min(2 * x, width - 1);
            const int x1 = std::min(2 * x + 1, width - 1);
            for (int c = 0; c < channels; ++c) {
                // Adding 2 rounds to nearest, or the chain would darken level by level: 1, 1, 1, 0
                // gives 5 / 4 = 1, not 0. The sum can reach 1022, hence unsigned.
                out[i++] = static_cast<std::uint8_t>((at(x0, y0, c) + at(x1, y0, c) + at(x0, y1, c) + at(x1, y1, c) + 2) / 4);
            }
        }
    }
    return out;
}

void uploadWithMipmaps(GLint internalFormat, GLenum format, int width, int height, int channels, const std::uint8_t* pixels) {
    // With the default alignment of 4, a packed row of three RGB texels (9 bytes) would be read as
    // 12.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, width, height, 0, format, GL_UNSIGNED_BYTE, pixels);
    std::vector<std::uint8_t> level;
    for (GLint index = 1; width > 1 || height > 1; ++index) {
        int w = 0, h = 0;
        // The old level is read to the end before the new vector replaces it.
        level = halveTexels(index == 1 ? pixels : level.data(), width, height, channels, w, h);
        glTexImage2D(GL_TEXTURE_2D, index, internalFormat, w, h, 0, format, GL_UNSIGNED_BYTE, level.data());
        width = w;
        height = h;
    }
}

}  // namespace engine
