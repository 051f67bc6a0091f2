#include "platform/render/scene_collector.h"

#include <algorithm>
#include <map>
#include <set>

#include <gtest/gtest.h>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>

#include "platform/graphics/camera.h"
#include "platform/graphics/mesh.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/graphics/particle_system.h"
#include "platform/runtime/runtime.h"
#include "support/scene_harness.h"

namespace {

using engine::PrimitiveKind;

// The showcase scene the window tests take pictures of, walked without a GL context.
class SceneCollectorTest : public testing::Test {
protected:
    SceneCollectorTest() {
        EXPECT_TRUE(harness.runtime().loadSceneNow("render_showcase"));
        gpu.mesh = [](PrimitiveKind k) {
            return reinterpret_cast<const engine::GpuMesh*>(static_cast<std::uintptr_t>(0x100 * (static_cast<int>(k) + 1)));
        };
        gpu.texture = [this](const std::shared_ptr<engine::Texture>& t) {
            textures.insert(t.get());
            return static_cast<GLuint>(textures.size());
        };
    }
    // The cells are the instances of the field's colour; they share their batch with the other
    // boxes of plain material (the tractor's), since the colour goes with each instance.
    static std::size_t cellInstances(const engine::DrawBatcher& b) {
        std::size_t cells = 0;
        std::set<std::size_t> batches;
        for (std::size_t n = 0; n < b.batches().size(); ++n) {
            const engine::DrawBatch& batch = b.batches()[n];
            for (std::size_t i = batch.firstInstance; i < batch.firstInstance + batch.instanceCount; ++i) {
                const float* c = b.instances()[i].color;
                if (std::abs(c[0] - 0xE8 / 255.0f) < 1e-3f && std::abs(c[1] - 0xC0 / 255.0f) < 1e-3f) {
                    ++cells;
                    batches.insert(n);
                }
            }
        }
        return batches.size() == 1 ? cells : 0;
    }

    testing_support::SceneHarness harness;
    engine::GpuResolvers gpu;
    std::set<const engine::Texture*> textures;
};

TEST_F(SceneCollectorTest, TheThousandCellFieldIsOneOfFewBatches) {
    engine::DrawBatcher batcher;
    engine::collectMeshes(harness.runtime(), gpu, batcher);
    batcher.build(glm::vec3(0.0f));
    EXPECT_GT(batcher.drawCount(), 1000u);
    EXPECT_EQ(cellInstances(batcher), 1000u);
    // Every other mesh of the scene together still leaves room under 50 draws, shadows included.
    EXPECT_LT(2 * batcher.batches().size(), 50u);
    EXPECT_EQ(textures.size(), 2u);  // grass and soil, each asked for by its material

    // Cells switched off (worked) and renderers switched off are not drawn.
    for (int i = 0; i < 10; ++i) harness.object("Field/Cell " + std::to_string(i)).setActive(false);
    harness.object("Tractor/Body").getComponent<engine::MeshRenderer>()->setEnabled(false);
    engine::DrawBatcher after;
    engine::collectMeshes(harness.runtime(), gpu, after);
    after.build(glm::vec3(0.0f));
    EXPECT_EQ(cellInstances(after), 990u);
    EXPECT_EQ(after.drawCount(), batcher.drawCount() - 11);
}

TEST_F(SceneCollectorTest, TheSunAndTheCameraComeFromTheScene) {
    const engine::Camera* camera = engine::findRenderCamera(harness.runtime());
    ASSERT_NE(camera, nullptr);
    const engine::Environment env = engine::sceneEnvironment(harness.runtime(), camera);
    // The light shines along its +z, so the way to the sun is the opposite, and it is above.
    const glm::vec3 sunForward = harness.object("Sun").transform().forward();
    EXPECT_NEAR(glm::dot(glm::normalize(env.towardSun), -sunForward), 1.0f, 1e-5f);
    EXPECT_GT(env.towardSun.y, 0.5f);
    EXPECT_TRUE(env.shadows);

    const engine::FrameView view = engine::cameraView(*camera, {1280, 720});
    // The tractor is in front of the camera and inside the picture.
    const glm::vec4 clip = view.viewProjection * glm::vec4(harness.object("Tractor").transform().position(), 1.0f);
    ASSERT_GT(clip.w, 0.0f);
    EXPECT_LT(std::abs(clip.x / clip.w), 1.0f);
    EXPECT_LT(std::abs(clip.y / clip.w), 1.0f);
    // +x of the world shows to the right of a camera that looks along +z.
    const engine::FrameView ahead = engine::makeFrameView({0, 0, 0}, glm::mat4(1.0f), 60, 0.3f, 100, {100, 100});
    const glm::vec4 right = ahead.viewProjection * glm::vec4(1, 0, 5, 1);
    EXPECT_GT(right.x / right.w, 0.0f);
}

TEST_F(SceneCollectorTest, TrailsAndParticleSystemsOfTheSceneAreFound) {
    harness.frames(60);
    std::vector<std::vector<engine::RibbonVertex>> strips;
    engine::collectTrails(harness.runtime(), glm::vec3(0, 5, -10), strips);
    ASSERT_EQ(strips.size(), 1u);
    EXPECT_GT(strips[0].size(), 8u);
    const auto systems = engine::liveParticleSystems(harness.runtime());
    ASSERT_EQ(systems.size(), 1u);
    EXPECT_TRUE(systems[0]->isPlaying());
}

// Boxes around a camera at the origin that looks along +z: one ahead, one behind, one far
// behind, and one ahead that casts no shadow.
constexpr const char* kCullingScene = R"({"objects": [
  {"name": "Ahead", "position": [0, 0, 10], "components": [{"type": "MeshRenderer", "fields": {"primitive": "box"}}]},
  {"name": "Behind", "position": [0, 0, -8], "components": [{"type": "MeshRenderer", "fields": {"primitive": "box"}}]},
  {"name": "FarBehind", "position": [0, 0, -80], "components": [{"type": "MeshRenderer", "fields": {"primitive": "box"}}]},
  {"name": "Unlit", "position": [2, 0, 12],
    "components": [{"type": "MeshRenderer", "fields": {"primitive": "box", "castShadows": false}}]}
]})";

TEST(SceneCollectorCullingTest, CastersOutsideTheViewGoOnlyIntoTheShadowMapAndOnlyInsideItsVolume) {
    testing_support::SceneHarness harness;
    harness.loadText(kCullingScene);
    engine::GpuResolvers gpu;
    gpu.mesh = [](PrimitiveKind k) {
        return reinterpret_cast<const engine::GpuMesh*>(static_cast<std::uintptr_t>(0x100 * (static_cast<int>(k) + 1)));
    };
    gpu.texture = [](const std::shared_ptr<engine::Texture>&) { return GLuint{0}; };
    const engine::FrameView view = engine::makeFrameView({0, 0, 0}, glm::mat4(1.0f), 60, 0.3f, 200, {1280, 720});
    // A light-space box 30 m across around the origin, seen from straight above.
    const glm::mat4 shadowVolume = glm::orthoLH_NO(-15.0f, 15.0f, -15.0f, 15.0f, -50.0f, 50.0f) *
                                   glm::lookAtLH(glm::vec3(0.0f), glm::vec3(0, -1, 0), glm::vec3(0, 0, 1));

    engine::DrawBatcher batcher;
    engine::collectMeshes(harness.runtime(), gpu, batcher, &view, &shadowVolume);
    batcher.build(view.cameraPosition);
    std::vector<float> seen;
    std::vector<float> casting;
    for (const engine::DrawBatch& b : batcher.batches()) {
        for (std::size_t i = 0; i < b.instanceCount; ++i) seen.push_back(batcher.instances()[b.firstInstance + i].model[14]);
    }
    for (const engine::DrawBatch& b : batcher.shadowBatches()) {
        for (std::size_t i = 0; i < b.instanceCount; ++i) casting.push_back(batcher.instances()[b.firstInstance + i].model[14]);
    }
    std::sort(seen.begin(), seen.end());
    std::sort(casting.begin(), casting.end());
    EXPECT_EQ(seen, (std::vector<float>{10, 12}));     // what the camera sees, nothing behind it
    EXPECT_EQ(casting, (std::vector<float>{-8, 10}));  // the casters in the volume, seen or not
}

// Crop tufts at the prefab's scale, standing and cut low, near the camera, past the distance of
// one-triangle blades and beyond the card distance.
constexpr const char* kTuftDetailScene = R"({"objects": [
  {"name": "Standing", "position": [0, 0, 10], "scale": [1.5, 0.95, 1.5],
    "components": [{"type": "MeshRenderer", "fields": {"primitive": "tuft"}}]},
  {"name": "Cut", "position": [1, 0, 11], "scale": [1.5, 0.16, 1.5],
    "components": [{"type": "MeshRenderer", "fields": {"primitive": "tuft"}}]},
  {"name": "MidStanding", "position": [0, 0, 25], "scale": [1.5, 0.95, 1.5],
    "components": [{"type": "MeshRenderer", "fields": {"primitive": "tuft"}}]},
  {"name": "MidCut", "position": [1, 0, 26], "scale": [1.5, 0.16, 1.5],
    "components": [{"type": "MeshRenderer", "fields": {"primitive": "tuft"}}]},
  {"name": "FarStanding", "position": [0, 0, 60], "scale": [1.5, 0.95, 1.5],
    "components": [{"type": "MeshRenderer", "fields": {"primitive": "tuft"}}]},
  {"name": "FarCut", "position": [1, 0, 61], "scale": [1.5, 0.16, 1.5],
    "components": [{"type": "MeshRenderer", "fields": {"primitive": "tuft"}}]}
]})";

TEST(SceneCollectorTuftTest, EachTuftGetsTheCheapestMeshThatLooksTheSameFromTheCamera) {
    testing_support::SceneHarness harness;
    harness.loadText(kTuftDetailScene);
    engine::GpuResolvers gpu;
    gpu.mesh = [](PrimitiveKind k) {
        return reinterpret_cast<const engine::GpuMesh*>(static_cast<std::uintptr_t>(0x100 * (static_cast<int>(k) + 1)));
    };
    gpu.texture = [](const std::shared_ptr<engine::Texture>&) { return GLuint{0}; };
    const engine::FrameView view = engine::makeFrameView({0, 1, 0}, glm::mat4(1.0f), 60, 0.3f, 200, {1280, 720});
    engine::DrawBatcher batcher;
    engine::collectMeshes(harness.runtime(), gpu, batcher, &view, nullptr);
    batcher.build(view.cameraPosition);
    std::map<float, PrimitiveKind> kindAt;  // by the instance's z
    for (const engine::DrawBatch& b : batcher.batches()) {
        const auto kind = static_cast<PrimitiveKind>(reinterpret_cast<std::uintptr_t>(b.mesh) / 0x100 - 1);
        for (std::size_t i = 0; i < b.instanceCount; ++i) kindAt[batcher.instances()[b.firstInstance + i].model[14]] = kind;
    }
    const std::map<float, PrimitiveKind> expected{{10.0f, PrimitiveKind::Tuft},     {11.0f, PrimitiveKind::TuftStubble},
                                                  {25.0f, PrimitiveKind::TuftFar},  {26.0f, PrimitiveKind::TuftFar},
                                                  {60.0f, PrimitiveKind::TuftCard}, {61.0f, PrimitiveKind::TuftCard}};
    EXPECT_EQ(kindAt, expected);
}

}  // namespace

// The grass patches go only to draws that may take them: a green surface low on the ground.
TEST(SceneCollectorGroundTintTest, OnlyGreenDrawsLowOnTheGroundAreMarkedForTheGrassPatches) {
    testing_support::SceneHarness harness;
    harness.loadText(R"({"objects": [
        {"name": "Meadow", "scale": [10, 1, 10], "components": [{"type": "MeshRenderer", "fields": {"primitive": "plane", "color": "#5E9E3A"}}]},
        {"name": "Soil", "position": [30, 0, 0], "scale": [10, 1, 10], "components": [{"type": "MeshRenderer", "fields": {"primitive": "plane", "color": "#8A5A32"}}]},
        {"name": "Hedge", "position": [0, 3, 0], "components": [{"type": "MeshRenderer", "fields": {"primitive": "box", "color": "#3E8A2E"}}]}
    ]})");
    engine::GpuResolvers gpu;
    gpu.mesh = [](PrimitiveKind k) {
        return reinterpret_cast<const engine::GpuMesh*>(static_cast<std::uintptr_t>(0x100 * (static_cast<int>(k) + 1)));
    };
    engine::DrawBatcher batcher;
    engine::collectMeshes(harness.runtime(), gpu, batcher);
    batcher.build(glm::vec3(0.0f));
    std::size_t tinted = 0, plain = 0;
    for (const engine::DrawBatch& b : batcher.batches()) (b.groundTint ? tinted : plain) += b.instanceCount;
    EXPECT_EQ(tinted, 1u) << "the meadow";
    EXPECT_EQ(plain, 2u) << "the brown soil, and the green hedge 2.5 m up";
}
