#include <gtest/gtest.h>

#include "platform/audio/audio_system.h"
#include "register_game.h"
#include "support/scene_harness.h"

namespace {

// Whatever the previous scene left (a paused level, a muted listener), a scene with `manager`
// starts with sound and game time running.
TEST(ManagerTest, SceneStartsWithSoundAndTimeRunning) {
    testing_support::SceneHarness harness(game::registerGameComponents);
    auto& audio = *harness.host().services().audio;
    audio.setListenerPaused(true);
    harness.setTimeScale(0.0f);
    harness.loadText(R"({"objects": [{"name": "M", "components": [{"type": "manager", "fields": {"car": 2}}]}]})", "MainMenu");
    harness.frames(1);
    EXPECT_FALSE(audio.listenerPaused());
    EXPECT_EQ(harness.time().timeScale(), 1.0f);
}

}  // namespace
