#pragma once
// Reads back what was drawn and writes it as a PNG. Reading happens before the buffers are swapped.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // rows top first, 4 bytes per pixel
};

// The current read framebuffer's colour, rows turned so the top of the picture comes first.
RgbaImage readFramebuffer(int width, int height);
bool writePng(const RgbaImage& image, const std::filesystem::path& file, std::string& outError);
// For tests and tools: decodes a PNG (or any format stb_image knows) into RGBA.
bool readImageFile(const std::filesystem::path& file, RgbaImage& out, std::string& outError);

}  // namespace engine
