#pragma once
// SDL_mixer, opened when the window's sound starts rather than with the program. The library
// brings a score of codec and synthesiser libraries the game never uses (MIDI, MOD, FLAC, MP3,
// Opus, JACK, GLib...); linked into the program, every run would load and bind them before main,
// headless runs and tools included (about 12 ms of each run's fixed cost).
#include <memory>
#include <string>

#include <SDL_mixer.h>

namespace engine {

struct MixerLibrary {
    decltype(&Mix_OpenAudio) openAudio = nullptr;
    decltype(&Mix_QuerySpec) querySpec = nullptr;
    decltype(&Mix_CloseAudio) closeAudio = nullptr;
    decltype(&Mix_AllocateChannels) allocateChannels = nullptr;
    decltype(&Mix_HookMusic) hookMusic = nullptr;
    decltype(&Mix_SetPostMix) setPostMix = nullptr;
    decltype(&Mix_QuickLoad_RAW) quickLoadRaw = nullptr;
    decltype(&Mix_FreeChunk) freeChunk = nullptr;
    decltype(&Mix_PlayChannelTimed) playChannelTimed = nullptr;
    decltype(&Mix_HaltChannel) haltChannel = nullptr;
    decltype(&Mix_Volume) volume = nullptr;
    decltype(&Mix_Pause) pause = nullptr;
    decltype(&Mix_Resume) resume = nullptr;

    // None, with the reason, when no SDL_mixer library is found or one lacks a function.
    static std::unique_ptr<MixerLibrary> open(std::string& outError);
    ~MixerLibrary() = default;  // the library stays loaded (see SharedLibrary)
    MixerLibrary(const MixerLibrary&) = delete;
    MixerLibrary& operator=(const MixerLibrary&) = delete;

private:
    MixerLibrary() = default;
};

}  // namespace engine
