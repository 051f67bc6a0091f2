#include <gtest/gtest.h>

#include "level/level_fixture.h"
#include "platform/audio/audio_system.h"

namespace {

class ManagerTest : public level_testing::LevelFixture {};

// Whatever the previous scene left (a paused level, a muted listener), a scene with `manager`
// starts with sound and game time running.
TEST_F(ManagerTest, SceneStartsWithSoundAndTimeRunning) {
    auto& audio = *harness.host().services().audio;
    audio.setListenerPaused(true);
    harness.setTimeScale(0.0f);
    harness.loadText(R"({"objects": [{"name": "M", "components": [{"type": "manager", "fields": {"car": 2}}]}]})",
                     "MainMenu");
    harness.frames(1);
    EXPECT_FALSE(audio.listenerPaused());
    EXPECT_EQ(timeScale(), 1.0f);
}

} // namespace
