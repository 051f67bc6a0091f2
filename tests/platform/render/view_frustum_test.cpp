// What the renderer skips and simplifies: spheres outside the camera's view, and the crop meshes
// whose bounds the culling relies on.
#include "platform/render/view_frustum.h"

#include <gtest/gtest.h>

#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>

#include "platform/graphics/mesh.h"
#include "platform/render/foliage_mesh.h"
#include "platform/render/frame_view.h"

namespace {

// A camera at the origin looking along +z, 60 degrees high, 16:9, planes at 0.3 and 100 m.
engine::FrameView aheadView() { return engine::makeFrameView({0, 0, 0}, glm::mat4(1.0f), 60.0f, 0.3f, 100.0f, {1600, 900}); }

TEST(ViewFrustumTest, SpheresAreKeptExactlyWhenSomePartMayBeSeen) {
    const engine::ViewFrustum frustum(aheadView().viewProjection);
    const struct {
        const char* what;
        glm::vec3 centre;
        float radius;
        bool visible;
    } cases[] = {
        {"straight ahead", {0, 0, 20}, 0.5f, true},
        {"behind", {0, 0, -5}, 1.0f, false},
        {"behind, but big enough to reach in front", {0, 0, -5}, 6.0f, true},
        {"beyond the far plane", {0, 0, 120}, 5.0f, false},
        {"far to the right", {40, 0, 20}, 1.0f, false},  // the view is about 18 m wide there each way
        {"at the right edge, overlapping it", {19, 0, 20}, 2.0f, true},
        {"far above", {0, 30, 20}, 1.0f, false},
        {"on the left, just inside", {-16, 0, 20}, 0.1f, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(frustum.sphereVisible(c.centre, c.radius), c.visible) << c.what;
    }
    // A margin keeps what stands just outside (shadow casters).
    EXPECT_TRUE(frustum.sphereVisible({0, 0, -5}, 1.0f, 10.0f));
}

TEST(ViewFrustumTest, BoundingRadiusFollowsScaleAndTheMeshesUnitSizes) {
    const glm::mat4 unit(1.0f);
    EXPECT_NEAR(engine::boundingRadius(engine::PrimitiveKind::Box, unit), glm::length(glm::vec3(0.5f)), 1e-5f);
    EXPECT_NEAR(engine::boundingRadius(engine::PrimitiveKind::Plane, unit), glm::length(glm::vec2(5.0f)), 1e-5f);
    const glm::mat4 tall = glm::scale(unit, {1, 4, 1});
    EXPECT_NEAR(engine::boundingRadius(engine::PrimitiveKind::Cylinder, tall), glm::length(glm::vec3(0.5f, 4.0f, 0.5f)), 1e-5f);
}

// The culling's radius for tufts must hold every vertex of the tuft, its stubble and its card, even after the
// shader's sway and height variation (up to 15 % taller, tips moved by less than 0.1 m).
TEST(ViewFrustumTest, CropMeshesStayInsideTheRadiusTheCullingUses) {
    const float radius = engine::boundingRadius(engine::PrimitiveKind::Tuft, glm::mat4(1.0f));
    for (const engine::MeshData& mesh : {engine::makeCropTuft(), engine::makeCropStubble(), engine::makeCropCard()}) {
        ASSERT_GT(mesh.triangleCount(), 0u);
        ASSERT_EQ(mesh.indices.size() % 3, 0u);
        float top = 0.0f;
        for (const engine::Vertex& v : mesh.vertices) {
            EXPECT_GE(v.position.y, 0.0f);
            EXPECT_LE(v.position.y, 1.0f);
            top = std::max(top, v.position.y);
            const glm::vec3 swayed = v.position * glm::vec3(1.0f, 1.15f, 1.0f) + glm::vec3(0.1f, 0.0f, 0.1f);
            EXPECT_LT(glm::length(swayed), radius);
            EXPECT_GE(v.uv.y, 0.0f);
            EXPECT_LE(v.uv.y, 1.0f);
        }
        EXPECT_GT(top, 0.85f);  // standing crop is about 0.9 m tall at the prefab's scale of 0.95
    }
    // Cheap enough to draw a thousand plants: a few dozen triangles a tuft, a handful a card (its
    // two bands and their ragged tops).
    EXPECT_LE(engine::makeCropTuft().triangleCount(), 64u);
    EXPECT_LE(engine::makeCropCard().triangleCount(), 10u);
    // The stubble keeps the tuft's blades (the same vertices at the base) in under half the triangles.
    EXPECT_LT(2 * engine::makeCropStubble().triangleCount(), engine::makeCropTuft().triangleCount());
    EXPECT_EQ(engine::makeCropStubble().vertices[0].position, engine::makeCropTuft().vertices[0].position);
}

}  // namespace
