// The back key in the window: Esc on the desktop and Android's back key (SDLK_AC_BACK, which SDL
// delivers once the back button is trapped) both close a full-screen ad, and neither reaches the
// game beneath it.
#include <gtest/gtest.h>

#include <SDL.h>

#include "hidden_window.h"
#include "platform/input/input.h"
#include "platform/registry/registry.h"
#include "platform/sdk/ads_sdk.h"
#include "support/scene_harness.h"

namespace {

// Frame 3: an interstitial comes up and the back key is pressed. Frame 6: is the ad gone?
class BackKeyProbe : public engine::Component {
public:
    SDL_Keycode key = SDLK_ESCAPE;
    int frame = 0, closed = 0;
    bool upAfterBack = true, backReachedGame = false;

    void Update() override {
        auto& sdk = *services().ads;
        ++frame;
        if (frame == 3) {
            engine::ads::ShownAd ad;
            ad.title = "Test interstitial";
            ad.onClosed = [this](engine::ads::Closing) { ++closed; };
            sdk.screen().open(std::move(ad), sdk.now());
            window_testing::pushKey(key);
        }
        if (frame == 6) {
            upAfterBack = sdk.screen().fullScreenUp();
            backReachedGame = services().input->getKey("escape");
            window_testing::pushQuitFromTimer(0, nullptr);
        }
    }
};

TEST(WindowAdsBackKeyTest, EscAndAndroidsBackKeyCloseAFullScreenAd) {
    if (!window_testing::useOffscreenVideo()) GTEST_SKIP() << SDL_GetError();
    for (const SDL_Keycode key : {SDLK_ESCAPE, SDLK_AC_BACK}) {
        SCOPED_TRACE(SDL_GetKeyName(key));
        testing_support::SceneHarness harness([](engine::Registry& r) { r.add<BackKeyProbe>("BackKeyProbe"); });
        harness.loadText(R"({"objects": [{"name": "Camera", "components": [{"type": "Camera"}]},
                                         {"name": "Probe", "components": [{"type": "BackKeyProbe"}]}]})");
        auto* probe = harness.object("Probe").getComponent<BackKeyProbe>();
        probe->key = key;
        engine::WindowOptions options;
        options.frames = 60;
        window_testing::runHiddenWindow(harness.host(), options);
        if (probe->frame == 0) GTEST_SKIP() << "the offscreen window did not open here";
        EXPECT_FALSE(probe->upAfterBack);
        EXPECT_EQ(probe->closed, 1);
        EXPECT_FALSE(probe->backReachedGame) << "the key that closed the ad is not the game's";
    }
}

}  // namespace
