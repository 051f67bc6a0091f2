#pragma once
// The sound device of the window host, on SDL2_mixer. Clips are synthesised when first needed
// (clip_synth.h). Audio sources' voices go through the voice mixer (pitch, volume, loop) hooked into
// SDL_mixer's stream; one-shots play on SDL_mixer's channels.
//
// Opening tries the system's default driver and, when that cannot open a device (no sound card, a
// container, CI), falls back to SDL's dummy driver, which consumes the sound in real time and plays
// nothing. The game runs the same either way.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "audio_backend.h"

namespace engine {

class Log;

class MixerBackend : public AudioBackend {
public:
    explicit MixerBackend(Log* log = nullptr);
    ~MixerBackend() override;
    MixerBackend(const MixerBackend&) = delete;
    MixerBackend& operator=(const MixerBackend&) = delete;

    // False only if not even the dummy driver opens; the caller then runs silent.
    bool open();
    void close();
    bool isOpen() const;
    // Clips made from then on are kept in `folder` and read back from it at later starts.
    void keepClipsIn(const std::filesystem::path& folder);
    // Makes `clips` on a worker thread while the game starts; prepareClip takes each one over (or
    // waits for it) when it is first played. The clips must outlive the backend or its close().
    void prepareInBackground(const std::vector<AudioClip*>& clips);
    // Blocks until the clips given to prepareInBackground are made (tests).
    void waitForBackgroundClips();
    const std::string& driverName() const;
    int deviceRate() const;

    void prepareClip(AudioClip& clip) override;
    void startVoice(VoiceId voice, const AudioClip& clip, const VoiceParams& params) override;
    void updateVoice(VoiceId voice, const VoiceParams& params) override;
    void stopVoice(VoiceId voice) override;
    void playOneShot(const AudioClip& clip, const VoiceParams& params) override;
    void setPaused(bool paused) override;

    // Sees every finished block of the mix (interleaved signed 16-bit) on the audio thread; for tests.
    using MixObserver = std::function<void(const std::int16_t* samples, int frames, int channels)>;
    void setMixObserver(MixObserver observer);

private:
    struct Impl;
    std::unique_ptr<Impl> mImpl;
};

}  // namespace engine
