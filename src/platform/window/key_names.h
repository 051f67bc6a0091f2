#pragma once
// SDL key codes to the input service's key names (input/input.h): "a".."z", "0".."9",
// "keypad0".."keypad9", "space", "escape", "return", "up", "down", "left", "right", "left shift", ...
// Android's back key arrives as "escape", as the game expects.
#include <string>

#include <SDL_keycode.h>

namespace engine {

// Empty for keys the game has no name for.
std::string keyNameFor(SDL_Keycode key);

}  // namespace engine
