#pragma once
// Textures uploaded with their whole mipmap chain made on the CPU, each level the average of 2x2
// texels of the one above. A software rasteriser compiles a blit program the first time
// glGenerateMipmap runs, a sixth of a second before the first frame at every start; box filtering
// the start-up's textures here costs a few milliseconds, and every GPU then samples the same chain.
#include <cstdint>
#include <vector>

#include "gl.h"

namespace engine {

// Into the texture bound to GL_TEXTURE_2D: `channels` bytes a texel, rows packed, top row first.
void uploadWithMipmaps(GLint internalFormat, GLenum format, int width, int height, int channels, const std::uint8_t* pixels);

// The level below: max(1, size / 2) each way, every texel the rounded mean of the 2x2 above it. The
// last row or column of an odd size drops out; a side of 1 stays 1.
std::vector<std::uint8_t> halveTexels(const std::uint8_t* pixels, int width, int height, int channels, int& outWidth, int& outHeight);

}  // namespace engine
