// Every level carries its ambient life: a full box of clouds, animals drawing clips, the spinning
// props and the billboard, with nothing in them reporting a problem. In the flown levels the clouds
// also stay above anything the helicopter or its camera can reach, and nothing solid of the ambient
// life stands near the helicopter's way from its pad over the field to the landing pad.
#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

#include <gtest/gtest.h>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "air/camera_smooth_follow.h"
#include "air/heli_controller.h"
#include "ambient/cloud_behav.h"
#include "ambient/cloud_self.h"
#include "ambient/random_animation.h"
#include "ambient/rendeingonline.h"
#include "ambient/ro.h"
#include "ambient/scrollall.h"
#include "platform/animation/animation.h"
#include "platform/core/log.h"
#include "platform/graphics/camera.h"
#include "platform/physics/collider.h"
#include "register_game.h"
#include "support/scene_harness.h"

namespace {

struct AmbientLevelCase {
    const char* level;
    bool flown;
};

void PrintTo(const AmbientLevelCase& c, std::ostream* os) { *os << "level " << c.level; }

constexpr AmbientLevelCase kAmbientLevels[] = {
    {"1", false}, {"2", false}, {"3", false}, {"5", false}, {"6", false}, {"4", true}, {"7", true}, {"8", true}, {"9", true}, {"10", true},
};

// Room kept between the lowest cloud and the highest the follow camera gets (a cloud's puffs reach
// this far around its centre), and between a solid ambient object and the helicopter's way.
constexpr float kCloudClearance = 25.0f;
constexpr float kFlightClearance = 20.0f;

// The ground rectangle the helicopter flies over: its pad, the spray zone and the route points.
struct FlightArea {
    glm::vec2 min{1e9f}, max{-1e9f};
    void add(const glm::vec3& p) {
        min = glm::min(min, glm::vec2(p.x, p.z));
        max = glm::max(max, glm::vec2(p.x, p.z));
    }
    float distanceTo(const glm::vec3& p) const {
        const glm::vec2 outside = glm::max(glm::max(min - glm::vec2(p.x, p.z), glm::vec2(p.x, p.z) - max), glm::vec2(0.0f));
        return std::hypot(outside.x, outside.y);
    }
};

bool underRoot(const engine::SceneObject& object, const std::string& rootName) {
    const engine::SceneObject* o = &object;
    while (o->parent()) o = o->parent();
    return o->name() == rootName;
}

void expectClearOfTheHelicopter(testing_support::SceneHarness& harness) {
    engine::Scene& scene = harness.scene();
    auto* heli = harness.object("Helicopter").getComponent<game::HeliController>();
    auto* camera = harness.object("GameLogic/Camera").getComponent<game::CameraSmoothFollow>();
    ASSERT_NE(heli, nullptr);
    ASSERT_NE(camera, nullptr);
    const float cloudBottom = harness.object("Clouds").transform().position().y;
    EXPECT_GE(cloudBottom, heli->MaxHeight + camera->height + kCloudClearance);

    FlightArea area;
    area.add(harness.object("Helicopter").transform().position());
    engine::SceneObject& zone = harness.object("World/Field/SprayZone");
    const glm::vec3 half = zone.transform().lossyScale() * 0.5f;
    area.add(zone.transform().position() - half);
    area.add(zone.transform().position() + half);
    engine::SceneObject& route = harness.object("World/Route");
    for (std::size_t i = 0; i < route.transform().childCount(); ++i) {
        area.add(route.transform().child(i)->position());
    }
    int solid = 0;
    for (const engine::Collider* collider : scene.findComponents<engine::Collider>(true)) {
        if (collider->isTrigger || !underRoot(collider->gameObject(), "Ambient")) continue;
        ++solid;
        const glm::vec3 at = collider->gameObject().transform().position();
        EXPECT_GE(area.distanceTo(at), kFlightClearance) << collider->gameObject().name();
    }
    EXPECT_GT(solid, 0) << "the check saw no solid ambient object at all";
}

class LevelAmbientTest : public testing::TestWithParam<AmbientLevelCase> {};

TEST_P(LevelAmbientTest, HasCloudsAnimalsAndPropsThatWork) {
    const AmbientLevelCase& c = GetParam();
    testing_support::SceneHarness harness(game::registerGameComponents, FARMSIM_GAME_DATA);
    ASSERT_TRUE(harness.runtime().loadSceneNow(c.level));
    harness.frames(2);
    engine::Scene& scene = harness.scene();
    const auto* spawner = scene.findComponent<game::cloud_behav>();
    ASSERT_NE(spawner, nullptr);
    EXPECT_EQ(static_cast<int>(scene.findComponents<game::cloud_self>().size()), spawner->cloud_count_max);
    EXPECT_GE(scene.findComponents<game::RandomAnimation>().size(), 6u);
    EXPECT_NE(scene.findComponent<game::Ro>(), nullptr);
    EXPECT_NE(scene.findComponent<game::scrollall>(), nullptr);
    EXPECT_NE(scene.findComponent<game::Rendeingonline>(), nullptr);
    if (c.flown) expectClearOfTheHelicopter(harness);
    harness.seconds(8);  // two draws of clips
    for (auto* animal : scene.findComponents<game::RandomAnimation>()) {
        ASSERT_NE(animal->CurrentObj->playingClip(), nullptr);
    }
    for (const std::string& line : harness.host().log().tail().last(400)) {
        EXPECT_EQ(line.find("cloud_behav on"), std::string::npos) << line;
        EXPECT_EQ(line.find("RandomAnimation on"), std::string::npos) << line;
        EXPECT_EQ(line.find("animation clip"), std::string::npos) << line;
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelAmbientTest, testing::ValuesIn(kAmbientLevels),
                         [](const testing::TestParamInfo<AmbientLevelCase>& info) {
                             return std::string(info.param.flown ? "flown_" : "ground_") + info.param.level;
                         });

// The screens that paint their own landscape over the lower part of the view show their clouds in
// the sky above it: every cloud is ahead of the camera, above its eye and inside its far plane.
class BackdropCloudsTest : public testing::TestWithParam<const char*> {};

TEST_P(BackdropCloudsTest, EveryCloudIsInTheSkyTheCameraSees) {
    testing_support::SceneHarness harness(game::registerGameComponents, FARMSIM_GAME_DATA);
    ASSERT_TRUE(harness.runtime().loadSceneNow(GetParam()));
    harness.frames(2);
    engine::Scene& scene = harness.scene();
    const auto* spawner = scene.findComponent<game::cloud_behav>();
    ASSERT_NE(spawner, nullptr);
    const auto clouds = scene.findComponents<game::cloud_self>();
    EXPECT_EQ(static_cast<int>(clouds.size()), spawner->cloud_count_max);
    const engine::Camera* camera = engine::findRenderCamera(harness.runtime());
    ASSERT_NE(camera, nullptr);
    const engine::Transform& eye = camera->transform();
    for (const game::cloud_self* cloud : clouds) {
        const glm::vec3 offset = cloud->transform().position() - eye.position();
        const float ahead = glm::dot(offset, eye.forward());
        EXPECT_GT(ahead, 0.0f);
        EXPECT_LT(ahead, camera->farClipPlane);
        EXPECT_GT(offset.y, 0.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, BackdropCloudsTest, testing::Values("LevelSelect", "Startup"));

}  // namespace
