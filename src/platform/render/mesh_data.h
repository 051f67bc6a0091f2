#pragma once
// Vertices and triangles on the CPU: the primitives the scenes build their models from.
//
// Triangles wind so that cross(b - a, c - a) points out of the surface (along the vertex normals).
// The renderer's left-handed projection mirrors that on screen, so it treats clockwise as front.
//
// Unit sizes: box and sphere 1 across; cylinder, tyre and capsule 1 across and 2 high (y from -1 to 1);
// plane 10 x 10 on the ground facing +y; quad 1 x 1 in the xy plane facing -z (toward a camera that
// looks along +z); cone and icosphere (80 flat faces) 1 across and 1 high, the cone's apex up.
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

enum class PrimitiveKind;

struct Vertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec2 uv{0.0f};
};

struct MeshData {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;  // three per triangle
    std::size_t triangleCount() const { return indices.size() / 3; }
};

MeshData makeBox();
MeshData makePlane();
MeshData makeCylinder(int segments = 24);
MeshData makeSphere(int segments = 24, int rings = 16);
MeshData makeCapsule(int segments = 24, int ringsPerCap = 8);
MeshData makeQuad();
// A cylinder's size with `lugs` tread blocks standing out around its side (a tyre, axis along y).
MeshData makeTyre(int lugs = 14);
MeshData makeCone(int segments = 8);
MeshData makeIcosphere();
MeshData makePrimitive(PrimitiveKind kind);

}  // namespace engine
