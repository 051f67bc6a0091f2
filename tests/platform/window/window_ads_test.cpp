// A full-screen ad in the window: keys and presses meant for the game do not reach it while the ad
// is up, the ad stays until the player presses its close button, and the game's sound is paused
// meanwhile.
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/audio/audio_system.h"
#include "platform/input/input.h"
#include "platform/registry/registry.h"
#include "platform/runtime/runtime.h"
#include "platform/sdk/ads_sdk.h"
#include "platform/window/window_host.h"
#include "sdl_events.h"
#include "support/scene_harness.h"

namespace {

using window_testing::pushClick;
using window_testing::pushKey;
using window_testing::pushQuitFromTimer;

// Frame 3: an interstitial comes up and a key is pressed. Frame 40 (well past the headless close
// time): the ad is still up, the close button is pressed. Frame 45: a key reaches the game again.
class AdProbe : public engine::Component {
public:
    int frame = 0, closed = 0;
    bool upAt40 = false, keyUnderAd = true, keyAfter = false, soundPausedUnderAd = false, soundPausedAfter = true;

    void Update() override {
        auto& sdk = *services().ads;
        auto& input = *services().input;
        ++frame;
        if (frame == 3) {
            engine::ads::ShownAd ad;
            ad.title = "Test interstitial";
            ad.onClosed = [this](bool) { ++closed; };
            sdk.screen().open(std::move(ad), sdk.now());
            pushKey(SDLK_w);
        }
        if (frame == 5) {
            keyUnderAd = input.getKey("w");
            soundPausedUnderAd = services().audio->paused();
        }
        if (frame == 40) {
            upAt40 = sdk.screen().fullScreenUp();
            pushClick(320 - 32, 32);  // the close button at the top right (window y down)
        }
        if (frame == 43) {
            soundPausedAfter = services().audio->paused();
            pushKey(SDLK_a);
        }
        if (frame == 45) {
            keyAfter = input.getKey("a");
            pushQuitFromTimer(0, nullptr);
        }
    }
};

TEST(WindowAdsTest, AFullScreenAdBlocksTheGameUntilItsCloseButtonIsPressed) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (SDL_InitSubSystem(SDL_INIT_TIMER) != 0) GTEST_SKIP() << SDL_GetError();
    testing_support::SceneHarness harness([](engine::Registry& r) { r.add<AdProbe>("AdProbe"); });
    harness.loadText(R"({"objects": [{"name": "Camera", "components": [{"type": "Camera"}]},
                                     {"name": "Probe", "components": [{"type": "AdProbe"}]}]})");
    harness.host().services().ads->set("close", "0.1");
    auto* probe = harness.object("Probe").getComponent<AdProbe>();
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
    if (probe->frame == 0) GTEST_SKIP() << "the offscreen window did not open here";
    EXPECT_FALSE(probe->keyUnderAd) << "a key pressed under the ad does not reach the game";
    EXPECT_TRUE(probe->soundPausedUnderAd);
    EXPECT_TRUE(probe->upAt40) << "in the window the player closes the ad";
    EXPECT_EQ(probe->closed, 1);
    EXPECT_FALSE(probe->soundPausedAfter);
    EXPECT_TRUE(probe->keyAfter);
}

}  // namespace
