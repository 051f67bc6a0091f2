// The 3D farm behind the menu screens: every screen that shows one has a camera, a sun and a farm in
// front of the camera (no flat colour bands in its place). And in every scene, menus and levels, no
// two level surfaces (the vehicle stage and its rim, roads where they join, pads, lines, fields,
// the ground) meet at one height, where they would flicker into each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "platform/graphics/camera.h"
#include "platform/graphics/light.h"
#include "platform/graphics/mesh.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/render/frame_view.h"
#include "platform/render/scene_collector.h"
#include "platform/render/view_frustum.h"
#include "platform/scene/scene.h"
#include "platform/ui/image.h"
#include "register_game.h"
#include "support/scene_harness.h"

namespace {

const char* const kMenuScreens[] = {"Startup", "MainMenu", "LevelSelect", "CarSelection"};
const char* const kLevelScenes[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "garage"};

// The flat top of a box, cylinder or plane standing upright: its height and its reach on the ground.
struct LevelTop {
    std::string path;
    float height;
    glm::vec2 min, max;  // the footprint's bounds on the ground
    float narrowest;     // the footprint's smaller side
};

bool levelTopOf(const engine::MeshRenderer& r, LevelTop& out) {
    const engine::PrimitiveKind kind = r.primitiveKind();
    float halfHeight = 0.0f;  // in the mesh's own units
    if (kind == engine::PrimitiveKind::Box)
        halfHeight = 0.5f;
    else if (kind == engine::PrimitiveKind::Cylinder)
        halfHeight = 1.0f;
    else if (kind != engine::PrimitiveKind::Plane)
        return false;
    glm::mat4 m = r.transform().localToWorld();
    if (r.mesh)
        m = m * glm::mat4(glm::vec4(r.mesh->size.x, 0, 0, 0), glm::vec4(0, r.mesh->size.y, 0, 0), glm::vec4(0, 0, r.mesh->size.z, 0),
                          glm::vec4(0, 0, 0, 1));
    const glm::vec3 up = glm::normalize(glm::vec3(m[1]));
    if (up.y < 0.999f) return false;  // not standing level
    const float extent = kind == engine::PrimitiveKind::Plane ? 5.0f : 0.5f;
    out.height = m[3].y + m[1].y * halfHeight;
    const glm::vec2 centre(m[3].x, m[3].z);
    const glm::vec2 reach = glm::abs(glm::vec2(m[0].x, m[0].z)) * extent + glm::abs(glm::vec2(m[2].x, m[2].z)) * extent;
    out.min = centre - reach;
    out.max = centre + reach;
    out.narrowest = 2.0f * extent * std::min(glm::length(glm::vec2(m[0].x, m[0].z)), glm::length(glm::vec2(m[2].x, m[2].z)));
    out.path = r.gameObject().path();
    return true;
}

class GameSceneTest : public testing::TestWithParam<const char*> {
protected:
    GameSceneTest() : harness(game::registerGameComponents, FARMSIM_GAME_DATA) {}
    testing_support::SceneHarness harness;
};
using MenuBackdropTest = GameSceneTest;
using LevelSurfacesTest = GameSceneTest;

TEST_P(MenuBackdropTest, AFarmStandsInFrontOfTheCameraUnderTheSun) {
    ASSERT_TRUE(harness.runtime().loadSceneNow(GetParam()));
    harness.frames(2);
    const engine::Camera* camera = engine::findRenderCamera(harness.runtime());
    ASSERT_NE(camera, nullptr);
    bool sun = false;
    for (const engine::Light* light : harness.scene().findComponents<engine::Light>()) {
        sun = sun || (light->gameObject().activeInHierarchy() && light->type == engine::LightType::Directional);
    }
    EXPECT_TRUE(sun);
    const engine::FrameView view = engine::cameraView(*camera, {1280, 720});
    const engine::ViewFrustum frustum(view.viewProjection);
    int inView = 0;
    for (const engine::MeshRenderer* r : harness.scene().findComponents<engine::MeshRenderer>()) {
        if (!r->gameObject().activeInHierarchy()) continue;
        inView += frustum.sphereVisible(r->transform().position(), 0.5f);
    }
    EXPECT_GT(inView, 40) << "buildings, trees, fences and crop in view";
    // The 3D view is not hidden behind full-screen pictures of land and sky.
    for (const engine::Image* image : harness.scene().findComponents<engine::Image>()) {
        const std::string path = image->gameObject().path();
        EXPECT_EQ(path.find("Haze"), std::string::npos) << path;
        EXPECT_EQ(path.find("Hills"), std::string::npos) << path;
    }
}

TEST_P(LevelSurfacesTest, NoTwoMeetAtOneHeight) {
    ASSERT_TRUE(harness.runtime().loadSceneNow(GetParam()));
    harness.frames(1);
    std::vector<LevelTop> tops;
    for (const engine::MeshRenderer* r : harness.scene().findComponents<engine::MeshRenderer>()) {
        LevelTop top;
        if (!r->gameObject().activeInHierarchy() || !r->enabled() || !levelTopOf(*r, top)) continue;
        // Slabs and floors: thin parts (rails, boards) that touch end to end are too narrow to show it.
        if (top.narrowest >= 1.0f) tops.push_back(top);
    }
    ASSERT_GT(tops.size(), 1u);
    constexpr float kApart = 0.005f;  // closer than this, the depth buffer cannot tell them apart
    for (std::size_t i = 0; i < tops.size(); ++i) {
        for (std::size_t j = i + 1; j < tops.size(); ++j) {
            const LevelTop& a = tops[i];
            const LevelTop& b = tops[j];
            const glm::vec2 lo = glm::max(a.min, b.min), hi = glm::min(a.max, b.max);
            if (lo.x >= hi.x || lo.y >= hi.y) continue;
            EXPECT_GT(std::abs(a.height - b.height), kApart) << a.path << " and " << b.path << " both at " << a.height << " m";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, MenuBackdropTest, testing::ValuesIn(kMenuScreens));
INSTANTIATE_TEST_SUITE_P(Menus, LevelSurfacesTest, testing::ValuesIn(kMenuScreens));
INSTANTIATE_TEST_SUITE_P(Levels, LevelSurfacesTest, testing::ValuesIn(kLevelScenes));

}  // namespace
