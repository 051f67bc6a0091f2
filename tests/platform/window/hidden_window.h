#pragma once
// Runs a test's scene in a small hidden window on SDL's offscreen driver, as the window tests do.
#include <SDL.h>

#include <cstdlib>

#include "platform/window/window_host.h"
#include "sdl_events.h"
#include "support/scene_harness.h"

namespace window_testing {

// The offscreen video and dummy audio drivers, and SDL's timers; false where SDL cannot start them.
inline bool startOffscreenDrivers() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    return SDL_InitSubSystem(SDL_INIT_TIMER) == 0;
}

// A 320x180 hidden window over the harness's scene for at most 60 frames (or a quit), with a timer
// that closes it should the test hang.
inline void runHiddenWindow(testing_support::SceneHarness& harness, engine::WindowOptions options = {}) {
    const SDL_TimerID safety = SDL_AddTimer(10000, pushQuitFromTimer, nullptr);
    options.size = {320, 180};
    options.hidden = true;
    options.frames = 60;
    {
        engine::WindowHost window(harness.host(), options);
        window.run();
    }
    SDL_RemoveTimer(safety);
}

}  // namespace window_testing
