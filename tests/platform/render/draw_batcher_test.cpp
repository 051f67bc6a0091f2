#include "platform/render/draw_batcher.h"

#include <array>

#include <gtest/gtest.h>

#include <glm/ext/matrix_transform.hpp>

namespace {

using engine::DrawBatcher;
using engine::GpuMesh;
using engine::MeshDraw;

// The batcher never touches the meshes: stand-in addresses are enough.
const GpuMesh* fakeMesh(int n) { return reinterpret_cast<const GpuMesh*>(static_cast<std::uintptr_t>(0x1000 * n)); }

MeshDraw draw(int mesh, GLuint texture, glm::vec3 at, bool transparent = false) {
    MeshDraw d;
    d.mesh = fakeMesh(mesh);
    d.texture = texture;
    d.model = glm::translate(glm::mat4(1.0f), at);
    d.transparent = transparent;
    return d;
}

TEST(DrawBatcherTest, AThousandCellsOfOneMeshAndMaterialAreOneBatch) {
    DrawBatcher b;
    for (int i = 0; i < 1000; ++i) b.add(draw(1, 7, {static_cast<float>(i % 40), 0, static_cast<float>(i / 40)}));
    b.build(glm::vec3(0.0f));
    ASSERT_EQ(b.batches().size(), 1u);
    EXPECT_EQ(b.batches()[0].instanceCount, 1000u);
    ASSERT_EQ(b.shadowBatches().size(), 1u);
    EXPECT_EQ(b.shadowBatches()[0].instanceCount, 1000u);
    EXPECT_EQ(b.instances().size(), 2000u);  // once for the view, once for the shadow map
}

TEST(DrawBatcherTest, OpaqueDrawsGroupByMeshTextureAndTiling) {
    DrawBatcher b;
    // Interleaved: two meshes, two textures, and one draw with its own texture tiling.
    for (int i = 0; i < 12; ++i) b.add(draw(1 + i % 2, 5 + (i / 6), {0, 0, 0}));
    MeshDraw tiled = draw(1, 5, {0, 0, 0});
    tiled.uvTransform = {4, 4, 0, 0};
    b.add(tiled);
    MeshDraw nothing;  // a renderer whose mesh could not be made
    b.add(nothing);
    b.build(glm::vec3(0.0f));
    EXPECT_EQ(b.batches().size(), 5u);
    std::size_t total = 0;
    for (const engine::DrawBatch& batch : b.batches()) {
        total += batch.instanceCount;
        // Each batch's instances are consecutive and all of its key.
        EXPECT_LE(batch.firstInstance + batch.instanceCount, b.instances().size());
    }
    EXPECT_EQ(total, 13u);
}

TEST(DrawBatcherTest, BlendedDrawsComeLastFarToNearAndMergeOnlyNeighbours) {
    DrawBatcher b;
    b.add(draw(1, 0, {0, 0, 5}, true));
    b.add(draw(1, 0, {0, 0, 30}, true));
    b.add(draw(2, 0, {0, 0, 20}, true));
    b.add(draw(1, 0, {0, 0, 10}, true));
    b.add(draw(3, 0, {0, 0, 1}));
    b.build(glm::vec3(0.0f));
    const auto& batches = b.batches();
    ASSERT_EQ(batches.size(), 4u);
    EXPECT_FALSE(batches[0].transparent);
    // Far to near: z 30 (mesh 1), 20 (mesh 2), then 10 and 5 (mesh 1, merged as neighbours).
    EXPECT_EQ(batches[1].mesh, fakeMesh(1));
    EXPECT_EQ(batches[1].instanceCount, 1u);
    EXPECT_EQ(batches[2].mesh, fakeMesh(2));
    EXPECT_EQ(batches[3].mesh, fakeMesh(1));
    EXPECT_EQ(batches[3].instanceCount, 2u);
    const float* farthest = b.instances()[batches[1].firstInstance].model;
    EXPECT_FLOAT_EQ(farthest[14], 30.0f);
    EXPECT_FLOAT_EQ(b.instances()[batches[3].firstInstance].model[14], 10.0f);
}

TEST(DrawBatcherTest, OpaqueBatchesAndTheirInstancesRunNearToFar) {
    DrawBatcher b;
    b.add(draw(1, 0, {0, 0, 50}));
    b.add(draw(2, 0, {0, 0, 30}));
    b.add(draw(1, 0, {0, 0, 8}));
    b.add(draw(1, 0, {0, 0, 20}));
    b.add(draw(3, 0, {0, 0, 12}));
    b.build(glm::vec3(0.0f));
    const auto& batches = b.batches();
    ASSERT_EQ(batches.size(), 3u);
    // By each batch's nearest instance: mesh 1 (8 m), mesh 3 (12 m), mesh 2 (30 m).
    EXPECT_EQ(batches[0].mesh, fakeMesh(1));
    EXPECT_EQ(batches[1].mesh, fakeMesh(3));
    EXPECT_EQ(batches[2].mesh, fakeMesh(2));
    ASSERT_EQ(batches[0].instanceCount, 3u);
    const std::array<float, 3> nearToFar{8, 20, 50};
    for (std::size_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(b.instances()[batches[0].firstInstance + i].model[14], nearToFar[i]);
}

TEST(DrawBatcherTest, TheShadowMapBatchesItsCastersByMeshAloneSeenOrNot) {
    DrawBatcher b;
    b.add(draw(1, 5, {0, 0, 1}));
    b.add(draw(1, 6, {0, 0, 2}));
    MeshDraw unseen = draw(1, 5, {0, 0, -10});
    unseen.inView = false;  // behind the camera, but its shadow falls into the view
    b.add(unseen);
    MeshDraw noShadow = draw(2, 0, {0, 0, 3});
    noShadow.castsShadow = false;
    b.add(noShadow);
    b.add(draw(3, 0, {0, 0, 4}, true));  // blended: never in the shadow map
    b.build(glm::vec3(0.0f));

    ASSERT_EQ(b.batches().size(), 4u);  // mesh 1 with each texture, mesh 2, the blended mesh 3
    std::size_t seen = 0;
    for (const engine::DrawBatch& batch : b.batches()) seen += batch.instanceCount;
    EXPECT_EQ(seen, 4u);
    ASSERT_EQ(b.shadowBatches().size(), 1u);
    const engine::DrawBatch& shadow = b.shadowBatches()[0];
    EXPECT_EQ(shadow.mesh, fakeMesh(1));
    EXPECT_EQ(shadow.instanceCount, 3u);
    ASSERT_LE(shadow.firstInstance + shadow.instanceCount, b.instances().size());
    bool hasUnseen = false;
    for (std::size_t i = 0; i < shadow.instanceCount; ++i) hasUnseen |= b.instances()[shadow.firstInstance + i].model[14] == -10.0f;
    EXPECT_TRUE(hasUnseen);
}

}  // namespace
