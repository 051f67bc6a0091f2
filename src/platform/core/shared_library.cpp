/*
 * Tries the names in order and keeps the first handle SDL loads; when none loads, the error text
 * is that of the last attempt.
 */
#include "shared_library.h"

#include <SDL.h>

namespace engine {

std::optional<SharedLibrary> SharedLibrary::open(std::initializer_list<const char*> files, std::string& outError) {
    for (const char* file : files) {
        if (void* handle = SDL_LoadObject(file)) return SharedLibrary(handle);
    }
    outError = SDL_GetError();
    return std::nullopt;
}

void* SharedLibrary::find(const char* name) const { return SDL_LoadFunction(mHandle, name); }

}  // namespace engine
