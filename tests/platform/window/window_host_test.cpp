// The window's run loop on SDL's offscreen driver: losing the focus stands the game still until the
// window is back, and the sound is suspended meanwhile; a device reset (a phone's lost context, for
// which SDL has made a new one) is drawn on with SDL's new context.
#include "platform/window/window_host.h"

#include <chrono>
#include <cstdlib>
#include <sstream>

#include <SDL.h>
#include <gtest/gtest.h>

#include "hidden_window.h"
#include "platform/audio/audio_system.h"
#include "platform/core/log.h"
#include "platform/registry/registry.h"
#include "platform/runtime/runtime.h"
#include "sdl_events.h"
#include "support/scene_harness.h"

namespace {

using window_testing::pushQuitFromTimer;

void push(Uint32 type, Uint8 windowEvent = 0) { window_testing::pushEvent(type, windowEvent); }

Uint32 pushFocusGained(Uint32, void*) {
    push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED);
    return 0;
}

// Notes every frame it sees; on its fifth it takes the focus away and has it given back a quarter
// of a second later, and five frames after that it closes the window.
class FocusProbe : public engine::Component {
public:
    struct Seen {
        double realSeconds;
        double gameClock;
        bool audioSuspended;
    };
    std::vector<Seen> seen;

    void Update() override {
        const double now = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
        seen.push_back({now, runtime().time().gameClock(), services().audio->suspended()});
        if (seen.size() == 5) {
            push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST);
            SDL_AddTimer(250, pushFocusGained, nullptr);
        }
        if (seen.size() == 10) push(SDL_QUIT);
    }
};

TEST(WindowHostTest, LosingTheFocusPausesTheGameAndItsSound) {
    if (!window_testing::useOffscreenVideo()) GTEST_SKIP() << SDL_GetError();
    testing_support::SceneHarness harness([](engine::Registry& r) { r.add<FocusProbe>("FocusProbe"); });
    harness.loadText(R"({"objects": [{"name": "Camera", "components": [{"type": "Camera"}]},
                                     {"name": "Probe", "components": [{"type": "FocusProbe"}]}]})");
    auto* probe = harness.object("Probe").getComponent<FocusProbe>();
    const int code = window_testing::runHiddenWindow(harness.host());
    if (probe->seen.empty()) GTEST_SKIP() << "the offscreen window did not open here";
    EXPECT_EQ(code, 0);
    ASSERT_EQ(probe->seen.size(), 10u);

    // Between the fifth and sixth frame a quarter second went by, yet the game moved on by one
    // frame only: it stood still while the window was away.
    const FocusProbe::Seen& before = probe->seen[4];
    const FocusProbe::Seen& after = probe->seen[5];
    EXPECT_GT(after.realSeconds - before.realSeconds, 0.2);
    EXPECT_LT(after.gameClock - before.gameClock, 0.05);
    for (const auto& s : probe->seen) EXPECT_FALSE(s.audioSuspended);  // suspended only while away
    const auto lines = harness.host().log().tail().last(50);
    const auto said = [&](const std::string& text) {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(said("lost focus, the game is paused"));
    EXPECT_TRUE(said("back in focus"));
    EXPECT_FALSE(harness.host().services().audio->suspended());
}

// As SDL does on a phone coming back without its GL context: on its fifth frame the probe makes a
// new context for the window, makes it current and says the device was reset; two frames later it
// notes the context the game draws with, and then closes the window.
class DeviceResetProbe : public engine::Component {
public:
    void* madeBySdl = nullptr;
    void* drawnWith = nullptr;
    int frames = 0;

    void Update() override {
        ++frames;
        if (frames == 5) {
            SDL_Window* window = SDL_GL_GetCurrentWindow();
            madeBySdl = SDL_GL_CreateContext(window);
            SDL_GL_MakeCurrent(window, madeBySdl);
            push(SDL_RENDER_DEVICE_RESET);
        }
        if (frames == 7) drawnWith = SDL_GL_GetCurrentContext();
        if (frames == 9) push(SDL_QUIT);
    }
};

TEST(WindowHostTest, ADeviceResetKeepsTheContextSdlMade) {
    if (!window_testing::useOffscreenVideo()) GTEST_SKIP() << SDL_GetError();
    testing_support::SceneHarness harness([](engine::Registry& r) { r.add<DeviceResetProbe>("DeviceResetProbe"); });
    harness.loadText(R"({"objects": [{"name": "Camera", "components": [{"type": "Camera"}]},
                                     {"name": "Probe", "components": [{"type": "DeviceResetProbe"}]}]})");
    auto* probe = harness.object("Probe").getComponent<DeviceResetProbe>();
    const int code = window_testing::runHiddenWindow(harness.host());
    if (probe->frames == 0) GTEST_SKIP() << "the offscreen window did not open here";
    EXPECT_EQ(code, 0);
    ASSERT_NE(probe->madeBySdl, nullptr) << SDL_GetError();
    EXPECT_EQ(probe->drawnWith, probe->madeBySdl) << "a context of its own was made beside SDL's";
    const auto lines = harness.host().log().tail().last(50);
    EXPECT_TRUE(
        std::any_of(lines.begin(), lines.end(), [](const std::string& l) { return l.find("new GL context") != std::string::npos; }));
}

}  // namespace
