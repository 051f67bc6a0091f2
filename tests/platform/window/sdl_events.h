#pragma once
// Events the window tests put on SDL's queue, as a player or the system would send them.
#include <SDL.h>

namespace window_testing {

inline void pushEvent(Uint32 type, Uint8 windowEvent = 0) {
    SDL_Event e{};
    e.type = type;
    e.window.event = windowEvent;
    SDL_PushEvent(&e);
}

inline void pushKey(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
}

inline void pushClick(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

// A timer callback (SDL_AddTimer) that closes the window: the safety net that never lets a window
// test hang the suite.
inline Uint32 pushQuitFromTimer(Uint32, void*) {
    pushEvent(SDL_QUIT);
    return 0;
}

}  // namespace window_testing
