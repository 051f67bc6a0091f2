#include "mesh_data.h"

#include <array>
#include <cmath>
#include <utility>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "foliage_mesh.h"
#include "platform/graphics/mesh.h"

namespace engine {

namespace {

// Adds a quad a-b-c-d (counter-clockwise seen from outside, in the usual right-handed sense).
void addQuad(MeshData& m, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d, const glm::vec3& normal) {
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    m.vertices.push_back({a, normal, {0.0f, 0.0f}});
    m.vertices.push_back({b, normal, {1.0f, 0.0f}});
    m.vertices.push_back({c, normal, {1.0f, 1.0f}});
    m.vertices.push_back({d, normal, {0.0f, 1.0f}});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// A (columns + 1) x (rows + 1) lattice of vertices from `vertexAt(col, row)`, as two triangles per cell.
void addGrid(MeshData& m, int columns, int rows, auto&& vertexAt) {
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    for (int row = 0; row <= rows; ++row) {
        for (int col = 0; col <= columns; ++col) m.vertices.push_back(vertexAt(col, row));
    }
    const auto stride = static_cast<std::uint32_t>(columns + 1);
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < columns; ++col) {
            const std::uint32_t i0 = base + static_cast<std::uint32_t>(row) * stride + static_cast<std::uint32_t>(col);
            const std::uint32_t i1 = i0 + 1;
            const std::uint32_t i2 = i0 + stride + 1;
            const std::uint32_t i3 = i0 + stride;
            // Rows go up, columns go around from +z toward +x: outward winding is i0, i1, i2.
            m.indices.insert(m.indices.end(), {i0, i1, i2, i0, i2, i3});
        }
    }
}

// A flat disc at height y facing +y (up) or -y.
void addCap(MeshData& m, float y, bool up, int segments) {
    const glm::vec3 normal(0.0f, up ? 1.0f : -1.0f, 0.0f);
    const auto centre = static_cast<std::uint32_t>(m.vertices.size());
    m.vertices.push_back({{0.0f, y, 0.0f}, normal, {0.5f, 0.5f}});
    for (int i = 0; i <= segments; ++i) {
        const float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
        const float x = std::sin(a) * 0.5f;
        const float z = std::cos(a) * 0.5f;
        m.vertices.push_back({{x, y, z}, normal, {0.5f + x, 0.5f + z}});
    }
    for (int i = 0; i < segments; ++i) {
        const std::uint32_t a = centre + 1 + static_cast<std::uint32_t>(i);
        // Angles grow from +z toward +x, which winds outward for the top cap; the bottom turns it round.
        if (up)
            m.indices.insert(m.indices.end(), {centre, a, a + 1});
        else
            m.indices.insert(m.indices.end(), {centre, a + 1, a});
    }
}

// A quad or triangle wound so that it faces along `normal` (flat shaded).
void addFacingQuad(MeshData& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, const glm::vec3& normal) {
    if (glm::dot(glm::cross(b - a, c - a), normal) < 0.0f) std::swap(b, d);
    addQuad(m, a, b, c, d, normal);
}

void addFacingTriangle(MeshData& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, const glm::vec3& normal) {
    if (glm::dot(glm::cross(b - a, c - a), normal) < 0.0f) std::swap(b, c);
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    m.vertices.push_back({a, normal, {0.5f, 0.5f}});
    m.vertices.push_back({b, normal, {0.5f + b.x, 0.5f + b.z}});
    m.vertices.push_back({c, normal, {0.5f + c.x, 0.5f + c.z}});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
}

}  // namespace

MeshData makeTyre(int lugs) {
    MeshData m;
    const int segments = lugs * 2;
    const auto at = [&](int i, float r, float y) {
        const float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
        return glm::vec3(std::sin(a) * r, y, std::cos(a) * r);
    };
    for (int i = 0; i < segments; ++i) {
        // Lugs stand out on even segments; the grooves between them are cut in a little.
        const float r = i % 2 == 0 ? 0.5f : 0.44f;
        const float mid = glm::two_pi<float>() * (static_cast<float>(i) + 0.5f) / static_cast<float>(segments);
        const glm::vec3 radial(std::sin(mid), 0.0f, std::cos(mid));
        addFacingQuad(m, at(i, r, -1.0f), at(i + 1, r, -1.0f), at(i + 1, r, 1.0f), at(i, r, 1.0f), radial);
        // The step up to the next segment, facing toward the groove.
        const float next = (i + 1) % 2 == 0 ? 0.5f : 0.44f;
        const float edge = glm::two_pi<float>() * static_cast<float>(i + 1) / static_cast<float>(segments);
        const glm::vec3 tangent(std::cos(edge), 0.0f, -std::sin(edge));
        addFacingQuad(m, at(i + 1, r, -1.0f), at(i + 1, next, -1.0f), at(i + 1, next, 1.0f), at(i + 1, r, 1.0f),
                      r > next ? tangent : -tangent);
        addFacingTriangle(m, {0.0f, 1.0f, 0.0f}, at(i, r, 1.0f), at(i + 1, r, 1.0f), {0.0f, 1.0f, 0.0f});
        addFacingTriangle(m, {0.0f, -1.0f, 0.0f}, at(i, r, -1.0f), at(i + 1, r, -1.0f), {0.0f, -1.0f, 0.0f});
    }
    return m;
}

MeshData makeBox() {
    MeshData m;
    const float h = 0.5f;
    addQuad(m, {-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}, {0, 0, 1});       // +z
    addQuad(m, {h, -h, -h}, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {0, 0, -1});  // -z
    addQuad(m, {h, -h, h}, {h, -h, -h}, {h, h, -h}, {h, h, h}, {1, 0, 0});       // +x
    addQuad(m, {-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-1, 0, 0});  // -x
    addQuad(m, {-h, h, h}, {h, h, h}, {h, h, -h}, {-h, h, -h}, {0, 1, 0});       // +y
    addQuad(m, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}, {0, -1, 0});  // -y
    return m;
}

MeshData makePlane() {
    MeshData m;
    const int cells = 10;
    addGrid(m, cells, cells, [&](int col, int row) {
        const float u = static_cast<float>(col) / cells;
        const float v = static_cast<float>(row) / cells;
        // Columns run along -x so that the grid's outward winding faces +y.
        return Vertex{{5.0f - 10.0f * u, 0.0f, -5.0f + 10.0f * v}, {0, 1, 0}, {1.0f - u, v}};
    });
    return m;
}

MeshData makeCylinder(int segments) {
    MeshData m;
    addGrid(m, segments, 1, [&](int col, int row) {
        const float u = static_cast<float>(col) / static_cast<float>(segments);
        const float a = glm::two_pi<float>() * u;
        const glm::vec3 n(std::sin(a), 0.0f, std::cos(a));
        return Vertex{{n.x * 0.5f, row == 0 ? -1.0f : 1.0f, n.z * 0.5f}, n, {u, static_cast<float>(row)}};
    });
    addCap(m, 1.0f, true, segments);
    addCap(m, -1.0f, false, segments);
    return m;
}

MeshData makeSphere(int segments, int rings) {
    MeshData m;
    addGrid(m, segments, rings, [&](int col, int row) {
        const float u = static_cast<float>(col) / static_cast<float>(segments);
        const float v = static_cast<float>(row) / static_cast<float>(rings);
        const float a = glm::two_pi<float>() * u;
        const float polar = glm::pi<float>() * (v - 0.5f);  // -90 to 90 degrees
        const glm::vec3 n(std::sin(a) * std::cos(polar), std::sin(polar), std::cos(a) * std::cos(polar));
        return Vertex{n * 0.5f, n, {u, v}};
    });
    return m;
}

MeshData makeCapsule(int segments, int ringsPerCap) {
    MeshData m;
    // Rows: the lower cap from the pole to the equator, then the upper cap; the straight part
    // joins the two equators (rows ringsPerCap and ringsPerCap + 1 share a normal).
    const int rows = 2 * ringsPerCap + 1;
    addGrid(m, segments, rows, [&](int col, int row) {
        const float u = static_cast<float>(col) / static_cast<float>(segments);
        const float a = glm::two_pi<float>() * u;
        const bool upper = row > ringsPerCap;
        const int capRow = upper ? row - 1 : row;  // 0..2*ringsPerCap over both caps
        const float polar = glm::half_pi<float>() * (static_cast<float>(capRow) / ringsPerCap - 1.0f);
        const glm::vec3 n(std::sin(a) * std::cos(polar), std::sin(polar), std::cos(a) * std::cos(polar));
        const glm::vec3 p = n * 0.5f + glm::vec3(0.0f, upper ? 0.5f : -0.5f, 0.0f);
        return Vertex{p, n, {u, (p.y + 1.0f) * 0.5f}};
    });
    return m;
}

MeshData makeQuad() {
    MeshData m;
    addQuad(m, {0.5f, -0.5f, 0.0f}, {-0.5f, -0.5f, 0.0f}, {-0.5f, 0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}, {0, 0, -1});
    // Seen from the front, from -z looking along +z with +x on the right, the texture reads left to
    // right.
    for (Vertex& v : m.vertices) v.uv = {v.position.x + 0.5f, v.position.y + 0.5f};
    return m;
}

MeshData makeCone(int segments) {
    MeshData m;
    const glm::vec3 apex(0.0f, 0.5f, 0.0f);
    const auto rim = [&](int i) {
        const float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
        return glm::vec3(std::sin(a) * 0.5f, -0.5f, std::cos(a) * 0.5f);
    };
    for (int i = 0; i < segments; ++i) {
        // One flat face per segment: the facets are the look, not a coarse circle.
        const glm::vec3 a = rim(i);
        const glm::vec3 b = rim(i + 1);
        const glm::vec3 outward = glm::normalize(glm::cross(b - a, apex - a));
        addFacingTriangle(m, a, b, apex, outward);
    }
    addCap(m, -0.5f, false, segments);
    return m;
}

MeshData makeIcosphere() {
    // An icosahedron with each face split in four, pushed out onto the sphere: 80 flat faces, a
    // tenth of the smooth sphere's triangles, and the faceted look of a low-poly crown or bush.
    const float t = (1.0f + std::sqrt(5.0f)) * 0.5f;
    const glm::vec3 corners[12] = {{-1, t, 0},  {1, t, 0},  {-1, -t, 0}, {1, -t, 0}, {0, -1, t},  {0, 1, t},
                                   {0, -1, -t}, {0, 1, -t}, {t, 0, -1},  {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1}};
    const int faces[20][3] = {{0, 11, 5},  {0, 5, 1},  {0, 1, 7},  {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
                              {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
                              {3, 8, 9},   {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
    const auto onSphere = [](const glm::vec3& p) { return glm::normalize(p) * 0.5f; };
    MeshData m;
    for (const auto& f : faces) {
        const glm::vec3 a = onSphere(corners[f[0]]);
        const glm::vec3 b = onSphere(corners[f[1]]);
        const glm::vec3 c = onSphere(corners[f[2]]);
        const glm::vec3 ab = onSphere(a + b);
        const glm::vec3 bc = onSphere(b + c);
        const glm::vec3 ca = onSphere(c + a);
        for (const auto& tri : {std::array{a, ab, ca}, std::array{ab, b, bc}, std::array{ca, bc, c}, std::array{ab, bc, ca}}) {
            const glm::vec3 outward = glm::normalize(tri[0] + tri[1] + tri[2]);
            addFacingTriangle(m, tri[0], tri[1], tri[2], outward);
        }
    }
    return m;
}

MeshData makePrimitive(PrimitiveKind kind) {
    switch (kind) {
    case PrimitiveKind::Box: return makeBox();
    case PrimitiveKind::Plane: return makePlane();
    case PrimitiveKind::Cylinder: return makeCylinder();
    case PrimitiveKind::Sphere: return makeSphere();
    case PrimitiveKind::Capsule: return makeCapsule();
    case PrimitiveKind::Quad: return makeQuad();
    case PrimitiveKind::Tuft: return makeCropTuft();
    case PrimitiveKind::TuftCard: return makeCropCard();
    case PrimitiveKind::TuftStubble: return makeCropStubble();
    case PrimitiveKind::TuftFar: return makeCropFar();
    case PrimitiveKind::Tyre: return makeTyre();
    case PrimitiveKind::Cone: return makeCone();
    case PrimitiveKind::Icosphere: return makeIcosphere();
    }
    return makeBox();
}

}  // namespace engine
