/*
 * Names a key in three steps: runs of consecutive codes by arithmetic, then a fixed list, then
 * SDL's own name in lower case.
 */
#include "key_names.h"

#include <cctype>

#include <SDL_keyboard.h>

namespace engine {

std::string keyNameFor(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return std::string(1, static_cast<char>('a' + (key - SDLK_a)));
    if (key >= SDLK_0 && key <= SDLK_9) return std::string(1, static_cast<char>('0' + (key - SDLK_0)));
    // SDL numbers the keypad from 1 to 9 with 0 after them, so 0 is handled in the switch.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return "keypad" + std::to_string(1 + (key - SDLK_KP_1));
    switch (key) {
    case SDLK_KP_0: return "keypad0";
    case SDLK_SPACE: return "space";
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return "escape";
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return "return";
    case SDLK_UP: return "up";
    case SDLK_DOWN: return "down";
    case SDLK_LEFT: return "left";
    case SDLK_RIGHT: return "right";
    case SDLK_LSHIFT: return "left shift";
    case SDLK_RSHIFT: return "right shift";
    case SDLK_LCTRL: return "left ctrl";
    case SDLK_RCTRL: return "right ctrl";
    case SDLK_LALT: return "left alt";
    case SDLK_RALT: return "right alt";
    case SDLK_TAB: return "tab";
    case SDLK_BACKSPACE: return "backspace";
    default: break;
    }
    // SDL returns an empty string for a key it cannot name; F1 comes out as "f1".
    std::string name = SDL_GetKeyName(key);
    // The cast matters for non-ASCII names, as tolower is undefined for negative values.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

}  // namespace engine
