/*
 * Exposes the sound source to the registry by name, with its editor-set fields and the two methods
 * that take no arguments; playOneShot, which needs a clip, is not among them.
 */
#include "register_audio.h"

#include "audio_clip.h"
#include "audio_source.h"
#include "platform/registry/registry.h"

namespace engine {

void registerAudioComponents(Registry& registry) {
    registry.add<AudioSource>("AudioSource")
        .field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("pitch", &AudioSource::pitch)
        .field("loop", &AudioSource::loop)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("mute", &AudioSource::mute)
        .field("group", &AudioSource::group)
        .method("play", &AudioSource::play)
        .method("stop", &AudioSource::stop);
}

}  // namespace engine
