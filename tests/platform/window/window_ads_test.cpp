// A full-screen ad in the window: keys and presses meant for the game do not reach it while the ad
// is up, the ad stays until the player presses its close button, and the game, its sound with it,
// stands still meanwhile.
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/audio/audio_system.h"
#include "platform/input/input.h"
#include "platform/registry/registry.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/runtime_hooks.h"
#include "platform/runtime/services.h"
#include "platform/sdk/ads_sdk.h"
#include "platform/window/window_host.h"
#include "sdl_events.h"
#include "support/scene_harness.h"

namespace {

using window_testing::pushClick;
using window_testing::pushKey;
using window_testing::pushQuitFromTimer;

// Counts the frames the game runs (its Update calls), which stop while a full-screen ad is up.
class GameFrames : public engine::Component {
public:
    int updates = 0;
    void Update() override { ++updates; }
};

// Watches every frame, game frames or not, at the frame's end (where the ads' own timers run). Frame 3:
// an interstitial comes up and a key is pressed. Frame 40 (well past the headless close time): the ad is
// still up and the game stood still under it; the close button is pressed. Frame 45: a key reaches the
// game again, and the game runs.
class AdProbe : public engine::RuntimeHooks {
public:
    AdProbe(engine::Services& services, GameFrames& game) : mServices(services), mGame(game) {}
    int frame = 0, closed = 0, updatesAt3 = 0, updatesAt40 = 0, updatesAt45 = 0;
    bool upAt40 = false, keyUnderAd = true, keyAfter = false, soundPausedUnderAd = false, soundPausedAfter = true;

    void onFrameEnd() override {
        auto& sdk = *mServices.ads;
        auto& input = *mServices.input;
        ++frame;
        if (frame == 3) {
            updatesAt3 = mGame.updates;
            engine::ads::ShownAd ad;
            ad.title = "Test interstitial";
            ad.onClosed = [this](engine::ads::Closing) { ++closed; };
            sdk.screen().open(std::move(ad), sdk.now());
            pushKey(SDLK_w);
        }
        if (frame == 5) {
            keyUnderAd = input.getKey("w");
            soundPausedUnderAd = mServices.audio->paused();
        }
        if (frame == 40) {
            upAt40 = sdk.screen().fullScreenUp();
            updatesAt40 = mGame.updates;
            pushClick(320 - 32, 32);  // the close button at the top right (window y down)
        }
        if (frame == 43) {
            soundPausedAfter = mServices.audio->paused();
            pushKey(SDLK_a);
        }
        if (frame == 45) {
            keyAfter = input.getKey("a");
            updatesAt45 = mGame.updates;
            pushQuitFromTimer(0, nullptr);
        }
    }

private:
    engine::Services& mServices;
    GameFrames& mGame;
};

TEST(WindowAdsTest, AFullScreenAdBlocksTheGameUntilItsCloseButtonIsPressed) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (SDL_InitSubSystem(SDL_INIT_TIMER) != 0) GTEST_SKIP() << SDL_GetError();
    testing_support::SceneHarness harness([](engine::Registry& r) { r.add<GameFrames>("GameFrames"); });
    harness.loadText(R"({"objects": [{"name": "Camera", "components": [{"type": "Camera"}]},
                                     {"name": "Game", "components": [{"type": "GameFrames"}]}]})");
    harness.host().services().ads->set("close", "0.1");
    AdProbe watch(harness.host().services(), *harness.object("Game").getComponent<GameFrames>());
    AdProbe* probe = &watch;
    harness.runtime().addHooks(watch);
    const SDL_TimerID safety = SDL_AddTimer(10000, pushQuitFromTimer, nullptr);

    engine::WindowOptions options;
    options.size = {320, 180};
    options.hidden = true;
    options.frames = 200;
    {
        engine::WindowHost window(harness.host(), options);
        window.run();
    }
    SDL_RemoveTimer(safety);
    harness.runtime().removeHooks(watch);
    if (probe->frame == 0) GTEST_SKIP() << "the offscreen window did not open here";
    EXPECT_FALSE(probe->keyUnderAd) << "a key pressed under the ad does not reach the game";
    EXPECT_TRUE(probe->soundPausedUnderAd);
    EXPECT_TRUE(probe->upAt40) << "in the window the player closes the ad";
    EXPECT_EQ(probe->updatesAt40, probe->updatesAt3) << "the game stands still under the ad";
    EXPECT_GT(probe->updatesAt45, probe->updatesAt40) << "and runs again once it has gone";
    EXPECT_EQ(probe->closed, 1);
    EXPECT_FALSE(probe->soundPausedAfter);
    EXPECT_TRUE(probe->keyAfter);
}

}  // namespace
