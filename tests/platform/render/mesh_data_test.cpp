/*
 * Builds each listed primitive and checks its mesh against a table of expected bounds. One pass
 * over the vertices measures the extent and the normals' length, then one over the index triples
 * checks the winding. A primitive missing from the table isn't tested, so a new kind needs its own
 * row.
 */
#include "platform/render/mesh_data.h"

#include <gtest/gtest.h>

#include <glm/common.hpp>
#include <glm/vector_relational.hpp>

#include <glm/geometric.hpp>

#include "platform/graphics/mesh.h"

namespace {

using engine::MeshData;
using engine::PrimitiveKind;

// One primitive and the opposite corners of its bounding box in local space, before any object
// scale.
struct PrimitiveCase {
    PrimitiveKind kind;
    glm::vec3 min;
    glm::vec3 max;
};

// The unit sizes the scenes are authored against.
const PrimitiveCase kPrimitives[] = {
    {PrimitiveKind::Box, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    {PrimitiveKind::Plane, {-5.0f, 0.0f, -5.0f}, {5.0f, 0.0f, 5.0f}},
    {PrimitiveKind::Cylinder, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
    {PrimitiveKind::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    {PrimitiveKind::Capsule, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
    {PrimitiveKind::Quad, {-0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}},
    {PrimitiveKind::Tyre, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
    {PrimitiveKind::Cone, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    {PrimitiveKind::Icosphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
};

TEST(MeshDataTest, PrimitivesHaveTheirUnitSizesAndFaceOutward) {
    for (const PrimitiveCase& c : kPrimitives) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        const MeshData m = engine::makePrimitive(c.kind);
        ASSERT_GT(m.triangleCount(), 0u);
        ASSERT_EQ(m.indices.size() % 3, 0u);
        glm::vec3 lo(1e9f), hi(-1e9f);
        for (const engine::Vertex& v : m.vertices) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
            EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
        }
        // Both ends are compared on each axis, so a mesh that is too small or off centre fails as
        // well as one too large. For the plane, equal y bounds of 0 also prove that it is flat.
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(lo[axis], c.min[axis], 1e-4f);
            EXPECT_NEAR(hi[axis], c.max[axis], 1e-4f);
        }
        // Every triangle winds so that its face normal agrees with its vertices' normals: the
        // renderer culls by that winding, so one wrong triangle would be a hole.
        std::size_t degenerate = 0;
        for (std::size_t i = 0; i < m.indices.size(); i += 3) {
            // at() throws on an index past the vertex array, which fails the test instead of
            // reading stray memory.
            const engine::Vertex& a = m.vertices.at(m.indices[i]);
            const engine::Vertex& b = m.vertices.at(m.indices[i + 1]);
            const engine::Vertex& d = m.vertices.at(m.indices[i + 2]);
            const glm::vec3 face = glm::cross(b.position - a.position, d.position - a.position);
            // The cross product's length is twice the triangle's area. Near zero it has no usable
            // direction, so the winding test would be meaningless.
            if (glm::length(face) < 1e-7f) {
                ++degenerate;  // the poles of the sphere and capsule
                continue;
            }
            // Only the sign matters, so the normals are summed without averaging. Edges (1,0,0)
            // and (0,1,0) give a face of (0,0,1); swapping two indices turns it to (0,0,-1) and
            // the product negative.
            EXPECT_GT(glm::dot(face, a.normal + b.normal + d.normal), 0.0f) << "triangle " << i / 3;
        }
        // Limits how many triangles may skip the winding check: integer division allows 1 in a
        // mesh of 12, and none below 8.
        EXPECT_LE(degenerate, m.triangleCount() / 8);
    }
}

}  // namespace
