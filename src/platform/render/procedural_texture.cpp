/*
 * Computes a texture's picture on the CPU: for each pixel the pattern name picks a blend weight
 * between the two colours, and the mixed colour is stored as four bytes. The noise weight is built
 * up from hashed lattice points, interpolated and summed over three scales. The size is clamped
 * and written back before the buffer is allocated, because the buffer, the loops and the index
 * arithmetic all depend on it.
 */
#include "procedural_texture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/graphics/texture.h"

namespace engine {

namespace {

std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// A repeatable hash of a lattice point, 0..1.
float lattice(int x, int y, std::uint32_t seed) {
    // Unsigned arithmetic wraps on overflow by definition, so negative coordinates and large
    // products are fine here; signed multiplication would be undefined.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u + seed;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

// Smooth value noise that tiles over `period` lattice cells.
float valueNoise(float x, float y, int period, std::uint32_t seed) {
    const int x0 = static_cast<int>(std::floor(x));
    const int y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0);
    const float fy = y - static_cast<float>(y0);
    // C++ `%` keeps the sign of the dividend, so the second step is needed: with period 8, -1
    // becomes 7. The right neighbour of cell 7 becomes cell 0, which makes opposite edges meet.
    const auto wrap = [period](int v) { return ((v % period) + period) % period; };
    const float a = lattice(wrap(x0), wrap(y0), seed);
    const float b = lattice(wrap(x0 + 1), wrap(y0), seed);
    const float c = lattice(wrap(x0), wrap(y0 + 1), seed);
    const float d = lattice(wrap(x0 + 1), wrap(y0 + 1), seed);
    // Smoothstep weights have zero slope at both ends, so no creases show along cell borders; 0.25
    // becomes about 0.156.
    const float sx = fx * fx * (3.0f - 2.0f * fx);
    const float sy = fy * fy * (3.0f - 2.0f * fy);
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

}  // namespace

bool fillProceduralTexture(Texture& texture) {
    const int w = std::clamp(texture.width, 1, 4096);
    const int h = std::clamp(texture.height, 1, 4096);
    texture.width = w;
    texture.height = h;
    texture.pixels.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0);
    const std::string& pattern = texture.pattern;
    const bool known = pattern == "solid" || pattern == "checker" || pattern == "stripes" || pattern == "noise";
    const auto seed = static_cast<std::uint32_t>(std::hash<std::string>{}(texture.name));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Sampling at pixel centres keeps u and v strictly between 0 and 1, so `u * 8` never
            // reaches a ninth square.
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(w);
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(h);
            float mix = 0.0f;  // 0: main colour, 1: second colour
            if (pattern == "checker") {
                mix = ((static_cast<int>(u * 8.0f) + static_cast<int>(v * 8.0f)) % 2) ? 1.0f : 0.0f;
            } else if (pattern == "stripes") {
                // Rounded bands rather than hard edges: reads as furrows when tiled on a field.
                mix = 0.5f + 0.5f * std::cos(v * 8.0f * 6.2831853f);
            } else if (pattern == "noise") {
                // The weights add up to 1, so the sum stays within 0..1. Each scale factor equals
                // its period, otherwise the noise would not tile.
                mix = 0.55f * valueNoise(u * 8.0f, v * 8.0f, 8, seed) + 0.3f * valueNoise(u * 16.0f, v * 16.0f, 16, seed + 1) +
                      0.15f * valueNoise(u * 32.0f, v * 32.0f, 32, seed + 2);
            }
            const Color& a = texture.color;
            const Color& b = texture.secondColor;
            std::uint8_t* p =
                &texture.pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4];
            p[0] = toByte(a.r + (b.r - a.r) * mix);
            p[1] = toByte(a.g + (b.g - a.g) * mix);
            p[2] = toByte(a.b + (b.b - a.b) * mix);
            p[3] = toByte(a.a + (b.a - a.a) * mix);
        }
    }
    ++texture.version;
    return known;
}

}  // namespace engine
