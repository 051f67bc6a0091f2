#include "foliage_mesh.h"

#include <cmath>
#include <initializer_list>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace engine {

namespace {

// A fixed pseudo-random value in [0, 1) for blade i: every tuft is the same mesh, and the shader
// turns and stretches each instance so that neighbours differ.
float jitter(int i, int salt) {
    const float x = std::sin(static_cast<float>(i) * 12.9898f + static_cast<float>(salt) * 78.233f) * 43758.5453f;
    return x - std::floor(x);
}

// Soft lighting for thin blades: mostly up, a little toward the blade's face.
glm::vec3 bladeNormal(const glm::vec3& face) { return glm::normalize(glm::vec3(0.0f, 1.0f, 0.0f) + face * 0.45f); }

void addTriangle(MeshData& m, std::uint32_t a, std::uint32_t b, std::uint32_t c) { m.indices.insert(m.indices.end(), {a, b, c}); }

// Where blade i of a tuft stands and how it grows: the same for every mesh of the tuft, so that
// they match wherever one takes over from another.
struct Blade {
    glm::vec3 base, out, side, normal;
    float height, lean;
    glm::vec3 at(float t) const { return base + out * (lean * t * t) + glm::vec3(0.0f, height * t, 0.0f); }
};

Blade placeBlade(int i, int blades) {
    const float angle = glm::two_pi<float>() * (static_cast<float>(i) + jitter(i, 1) * 0.6f) / static_cast<float>(blades);
    Blade b;
    b.out = glm::vec3(std::sin(angle), 0.0f, std::cos(angle));
    b.side = glm::vec3(b.out.z, 0.0f, -b.out.x);
    b.base = b.out * (0.05f + 0.22f * jitter(i, 2));
    b.normal = bladeNormal(b.out);
    b.height = 0.78f + 0.22f * jitter(i, 3);
    b.lean = 0.10f + 0.18f * jitter(i, 4);
    return b;
}

// Points up a blade, each at a height fraction with the blade's half-width there; a triangle
// closes the blade from the last row to its tip.
struct BladeRow {
    float t, halfWidth;
};

MeshData makeBlades(int blades, std::initializer_list<BladeRow> rows) {
    MeshData m;
    const auto rowCount = static_cast<std::uint32_t>(rows.size());
    for (int i = 0; i < blades; ++i) {
        const Blade blade = placeBlade(i, blades);
        const auto first = static_cast<std::uint32_t>(m.vertices.size());
        for (const BladeRow& r : rows) {
            const glm::vec3 centre = blade.at(r.t);
            m.vertices.push_back({centre - blade.side * r.halfWidth, blade.normal, {0.0f, r.t}});
            m.vertices.push_back({centre + blade.side * r.halfWidth, blade.normal, {1.0f, r.t}});
        }
        m.vertices.push_back({blade.at(1.0f), blade.normal, {0.5f, 1.0f}});
        for (std::uint32_t row = 0; row + 1 < rowCount; ++row) {
            const std::uint32_t l0 = first + row * 2, r0 = l0 + 1, l1 = l0 + 2, r1 = l0 + 3;
            addTriangle(m, l0, r0, r1);
            addTriangle(m, l0, r1, l1);
        }
        const std::uint32_t last = first + (rowCount - 1) * 2;
        addTriangle(m, last, last + 1, last + 2);
    }
    return m;
}

}  // namespace

MeshData makeCropTuft(int blades) {
    // A thin stalk, then the ear: wider, narrowing to the tip.
    return makeBlades(blades, {{0.0f, 0.022f}, {0.62f, 0.014f}, {0.78f, 0.034f}, {0.96f, 0.018f}});
}

MeshData makeCropStubble(int blades) {
    // Squashed to a few centimetres the stalk's waist and the ear's shape cannot be seen: a blade
    // is one quad and its tip, less than half the triangles.
    return makeBlades(blades, {{0.0f, 0.022f}, {0.78f, 0.034f}});
}

MeshData makeCropFar(int blades) {
    // A software rasteriser's cost of a distant tuft is mostly its vertices: four a blade, the ear's
    // outline from a point at the base, widest where the ear is, bending out to the tip with the blade.
    MeshData m;
    for (int i = 0; i < blades; ++i) {
        const Blade blade = placeBlade(i, blades);
        const auto first = static_cast<std::uint32_t>(m.vertices.size());
        const glm::vec3 ear = blade.at(0.78f);
        m.vertices.push_back({blade.at(0.0f), blade.normal, {0.5f, 0.0f}});
        m.vertices.push_back({ear + blade.side * 0.034f, blade.normal, {1.0f, 0.78f}});
        m.vertices.push_back({ear - blade.side * 0.034f, blade.normal, {0.0f, 0.78f}});
        m.vertices.push_back({blade.at(1.0f), blade.normal, {0.5f, 1.0f}});
        addTriangle(m, first, first + 1, first + 2);
        addTriangle(m, first + 2, first + 1, first + 3);
    }
    return m;
}

MeshData makeCropCard() {
    // Two crossed cards, each a band with three blade tips along its top: from above or far off a
    // flat-topped card reads as a block, a ragged one as the tops of the blades.
    MeshData m;
    constexpr float kBand = 0.55f;  // where the tips start, as a fraction of the card's height
    constexpr float kTop = 0.92f;
    for (int i = 0; i < 2; ++i) {
        const float a = glm::half_pi<float>() * static_cast<float>(i) + 0.4f;
        const glm::vec3 side(std::cos(a) * 0.32f, 0.0f, -std::sin(a) * 0.32f);
        const glm::vec3 face(std::sin(a), 0.0f, std::cos(a));
        const glm::vec3 normal = bladeNormal(face);
        const auto first = static_cast<std::uint32_t>(m.vertices.size());
        m.vertices.push_back({-side, normal, {0.0f, 0.0f}});
        m.vertices.push_back({side, normal, {1.0f, 0.0f}});
        for (int k = 0; k <= 3; ++k) {  // the band's top, first + 2 to first + 5
            const float u = static_cast<float>(k) / 3.0f;
            m.vertices.push_back({side * (u * 2.0f - 1.0f) + glm::vec3(0.0f, kBand * kTop, 0.0f), normal, {u, kBand}});
        }
        addTriangle(m, first, first + 1, first + 5);
        addTriangle(m, first, first + 5, first + 2);
        for (int k = 0; k < 3; ++k) {  // the tips, each over a third of the band and leaning a little
            const float u = (static_cast<float>(k) + 0.5f + 0.25f * (jitter(k + 3 * i, 5) - 0.5f)) / 3.0f;
            const auto tip = static_cast<std::uint32_t>(m.vertices.size());
            m.vertices.push_back(
                {side * 0.9f * (u * 2.0f - 1.0f) + glm::vec3(0.0f, kTop * (0.9f + 0.1f * jitter(k + 3 * i, 6)), 0.0f), normal, {u, 1.0f}});
            const auto left = first + 2 + static_cast<std::uint32_t>(k);
            addTriangle(m, left, left + 1, tip);
        }
    }
    return m;
}

}  // namespace engine
