/*
 * Loads SDL_mixer at run time and fills a table of its functions. The table is handed over only
 * when every function was found, so callers can use each pointer without a null check.
 */
#include "mixer_library.h"

#include "platform/core/shared_library.h"

namespace engine {

std::unique_ptr<MixerLibrary> MixerLibrary::open(std::string& outError) {
    // The run-time name on Linux, the packaged one on Android (and the development link on Linux).
#if defined(__ANDROID__)
    const auto files = {"libSDL2_mixer.so"};
#else
    const auto files = {"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so"};
#endif
    std::string reason;
    std::optional<SharedLibrary> so = SharedLibrary::open(files, reason);
    if (!so) {
        outError = std::string("no SDL_mixer library (") + *files.begin() + "): " + reason;
        return nullptr;
    }
    // The constructor is private and out of reach for std::make_unique, so the object is created
    // with new inside this member.
    std::unique_ptr<MixerLibrary> library(new MixerLibrary());
    MixerLibrary& l = *library;
    so->bind("Mix_OpenAudio", l.openAudio);
    so->bind("Mix_QuerySpec", l.querySpec);
    so->bind("Mix_CloseAudio", l.closeAudio);
    so->bind("Mix_AllocateChannels", l.allocateChannels);
    so->bind("Mix_HookMusic", l.hookMusic);
    so->bind("Mix_SetPostMix", l.setPostMix);
    so->bind("Mix_QuickLoad_RAW", l.quickLoadRaw);
    so->bind("Mix_FreeChunk", l.freeChunk);
    so->bind("Mix_PlayChannelTimed", l.playChannelTimed);
    so->bind("Mix_HaltChannel", l.haltChannel);
    so->bind("Mix_Volume", l.volume);
    so->bind("Mix_Pause", l.pause);
    so->bind("Mix_Resume", l.resume);
    // Checked once after the last bind, since a failed bind does not stop the ones after it.
    // Returning here destroys the partly filled table.
    if (!so->missing().empty()) {
        outError = "the SDL_mixer library has no " + so->missing();
        return nullptr;
    }
    return library;
}

}  // namespace engine
