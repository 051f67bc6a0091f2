// The ground levels carry their ambient life: a full box of clouds, animals drawing clips, the spinning
// props and the billboard, with nothing in them reporting a problem.
#include <gtest/gtest.h>

#include "ambient/cloud_behav.h"
#include "ambient/cloud_self.h"
#include "ambient/random_animation.h"
#include "ambient/rendeingonline.h"
#include "ambient/ro.h"
#include "ambient/scrollall.h"
#include "platform/animation/animation.h"
#include "platform/core/log.h"
#include "register_game.h"
#include "support/scene_harness.h"

namespace {

TEST(LevelAmbientTest, EveryGroundLevelHasCloudsAnimalsAndPropsThatWork) {
    for (const char* level : {"1", "2", "3", "5", "6"}) {
        SCOPED_TRACE(level);
        testing_support::SceneHarness harness(game::registerGameComponents, FARMSIM_GAME_DATA);
        ASSERT_TRUE(harness.runtime().loadSceneNow(level));
        harness.frames(2);
        engine::Scene& scene = harness.scene();
        const auto* spawner = scene.findComponent<game::cloud_behav>();
        ASSERT_NE(spawner, nullptr);
        EXPECT_EQ(static_cast<int>(scene.findComponents<game::cloud_self>().size()), spawner->cloud_count_max);
        EXPECT_GE(scene.findComponents<game::RandomAnimation>().size(), 6u);
        EXPECT_NE(scene.findComponent<game::Ro>(), nullptr);
        EXPECT_NE(scene.findComponent<game::scrollall>(), nullptr);
        EXPECT_NE(scene.findComponent<game::Rendeingonline>(), nullptr);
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
}

}  // namespace
