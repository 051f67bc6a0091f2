/*
 * Moves RGBA pictures between the framebuffer, memory and image files, with the stb libraries
 * doing the encoding and decoding. The file functions return false and fill `outError` on failure.
 */
#include "screenshot.h"

#include <cstring>

#include <stb_image.h>
#include <stb_image_write.h>

#include "gl.h"

namespace engine {

RgbaImage readFramebuffer(int width, int height) {
    RgbaImage image;
    image.width = width;
    image.height = height;
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(height));
    // Rows are packed without padding, as `row` assumes. The setting is not restored, so later
    // readbacks inherit it.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    image.pixels.resize(bottomUp.size());
    for (int y = 0; y < height; ++y) {
        // GL delivers the bottom row first; at height 3, output row 0 comes from source row 2.
        std::memcpy(&image.pixels[static_cast<std::size_t>(y) * row], &bottomUp[static_cast<std::size_t>(height - 1 - y) * row], row);
    }
    // The window's alpha is whatever blending left there; a picture file wants it opaque.
    for (std::size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
    return image;
}

bool writePng(const RgbaImage& image, const std::filesystem::path& file, std::string& outError) {
    // The encoder trusts the given dimensions, so a buffer of another size would be read out of
    // bounds.
    if (image.width <= 0 || image.height <= 0 || image.pixels.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
        outError = "empty picture";
        return false;
    }
    if (!stbi_write_png(file.string().c_str(), image.width, image.height, 4, image.pixels.data(), image.width * 4)) {
        outError = "cannot write " + file.string();
        return false;
    }
    return true;
}

bool readImageFile(const std::filesystem::path& file, RgbaImage& out, std::string& outError) {
    int w = 0, h = 0, channels = 0;
    // The final 4 forces RGBA output, while `channels` only reports what the file held.
    stbi_uc* data = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
    if (!data) {
        outError = std::string("cannot read ") + file.string() + ": " + stbi_failure_reason();
        return false;
    }
    out.width = w;
    out.height = h;
    // The pixels are copied so that stb's buffer can be freed; on failure `out` stays untouched.
    out.pixels.assign(data, data + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    stbi_image_free(data);
    return true;
}

}  // namespace engine
