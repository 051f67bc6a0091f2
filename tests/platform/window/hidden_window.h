#pragma once
// The window tests' run loop on SDL's offscreen driver: a small hidden window around a host,
// guarded by a timer that closes it after ten seconds, so a test that never quits cannot hang the
// suite.
#include <cstdlib>
#include <sstream>

#include <SDL.h>

#include "platform/window/window_host.h"
#include "sdl_events.h"

namespace window_testing {

// The offscreen video and dummy audio drivers, and SDL's timers; false where SDL cannot start them
// here (the test is then skipped).
inline bool useOffscreenVideo() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    return SDL_InitSubSystem(SDL_INIT_TIMER) == 0;
}

// Runs the host's window, 320x180 and hidden, until it quits or its frames are done; its exit code.
inline int runHiddenWindow(engine::Host& host, engine::WindowOptions options = {}) {
    const SDL_TimerID safety = SDL_AddTimer(10000, pushQuitFromTimer, nullptr);
    options.size = {320, 180};
    options.hidden = true;
    std::ostringstream out;
    options.out = &out;
    int code = 0;
    {
        engine::WindowHost window(host, options);
        code = window.run();
    }
    SDL_RemoveTimer(safety);
    return code;
}

}  // namespace window_testing
