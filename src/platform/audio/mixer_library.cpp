#include "mixer_library.h"

#include <SDL.h>

namespace engine {

namespace {

// The names the library goes by where the game runs: the run-time name on Linux, the packaged one
// on Android (and the development link on Linux).
#if defined(__ANDROID__)
constexpr const char* kMixerLibraryFiles[] = {"libSDL2_mixer.so"};
#else
constexpr const char* kMixerLibraryFiles[] = {"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so"};
#endif

template <class Function>
void bindMixer(void* handle, const char* name, Function& out, std::string& missing) {
    out = reinterpret_cast<Function>(SDL_LoadFunction(handle, name));
    if (!out && missing.empty()) missing = name;
}

}  // namespace

std::unique_ptr<MixerLibrary> MixerLibrary::open(std::string& outError) {
    void* h = nullptr;
    for (const char* file : kMixerLibraryFiles) {
        if ((h = SDL_LoadObject(file))) break;
    }
    if (!h) {
        outError = std::string("no SDL_mixer library (") + kMixerLibraryFiles[0] + "): " + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<MixerLibrary> library(new MixerLibrary());
    MixerLibrary& l = *library;
    std::string missing;
    bindMixer(h, "Mix_OpenAudio", l.openAudio, missing);
    bindMixer(h, "Mix_QuerySpec", l.querySpec, missing);
    bindMixer(h, "Mix_CloseAudio", l.closeAudio, missing);
    bindMixer(h, "Mix_AllocateChannels", l.allocateChannels, missing);
    bindMixer(h, "Mix_HookMusic", l.hookMusic, missing);
    bindMixer(h, "Mix_SetPostMix", l.setPostMix, missing);
    bindMixer(h, "Mix_QuickLoad_RAW", l.quickLoadRaw, missing);
    bindMixer(h, "Mix_FreeChunk", l.freeChunk, missing);
    bindMixer(h, "Mix_PlayChannelTimed", l.playChannelTimed, missing);
    bindMixer(h, "Mix_HaltChannel", l.haltChannel, missing);
    bindMixer(h, "Mix_Volume", l.volume, missing);
    bindMixer(h, "Mix_Pause", l.pause, missing);
    bindMixer(h, "Mix_Resume", l.resume, missing);
    if (!missing.empty()) {
        outError = "the SDL_mixer library has no " + missing;
        return nullptr;
    }
    return library;
}

// The library stays loaded to the end of the process, as a linked one would: the libraries it
// brings in may leave thread or exit handlers behind that must not outlive their code.
MixerLibrary::~MixerLibrary() = default;

}  // namespace engine
