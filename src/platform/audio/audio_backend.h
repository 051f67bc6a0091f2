#pragma once
// What the audio system asks of a sound device. The mixer backend of the window host implements it;
// the base class does nothing, which is the silent backend of headless runs.
//
// A voice is one audio source's current clip; one-shots are fire-and-forget. Volumes arrive with the
// master volume and mute applied. While paused, nothing is heard and voices keep their place; voices
// started during the pause stay silent until it ends. All calls come from the main thread.
#include <cstdint>

namespace engine {

struct AudioClip;

using VoiceId = std::uint64_t;

struct VoiceParams {
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool operator==(const VoiceParams&) const = default;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Makes the clip's samples (synthesised or decoded), once, before it is first played.
    virtual void prepareClip(AudioClip& /*clip*/) {}
    virtual void startVoice(VoiceId /*voice*/, const AudioClip& /*clip*/, const VoiceParams& /*params*/) {}
    virtual void updateVoice(VoiceId /*voice*/, const VoiceParams& /*params*/) {}
    virtual void stopVoice(VoiceId /*voice*/) {}
    virtual void playOneShot(const AudioClip& /*clip*/, const VoiceParams& /*params*/) {}
    virtual void setPaused(bool /*paused*/) {}
};

}  // namespace engine
