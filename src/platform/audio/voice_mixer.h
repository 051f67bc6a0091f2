#pragma once
// Mixes the audio sources' voices into the device's buffer, with pitch (by resampling, so an engine
// sound can slide from 0.1 to 1.1 as the game sets it), volume and looping. SDL_mixer's channels
// cannot change pitch, so the mixer backend plays voices through this and one-shots on its channels.
//
// The audio thread calls mix(); the main thread starts, changes and stops voices. Every call locks.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "audio_backend.h"

namespace engine {

class VoiceMixer {
public:
    explicit VoiceMixer(int deviceRate = 44100) : mDeviceRate(deviceRate) {}

    // `samples` are mono at `sampleRate`; they are shared, not copied.
    void start(VoiceId voice, std::shared_ptr<const std::vector<float>> samples, int sampleRate, const VoiceParams& params);
    void update(VoiceId voice, const VoiceParams& params);
    void stop(VoiceId voice);
    void setPaused(bool paused);
    bool paused() const;
    std::size_t activeVoices() const;  // voices still sounding (a finished one-time voice is not)

    // Adds `frames` of the voices to interleaved signed 16-bit `out` of `channels` channels, with
    // saturation. Paused: adds nothing, and the voices keep their place.
    void mix(std::int16_t* out, int frames, int channels);

private:
    struct Playing {
        std::shared_ptr<const std::vector<float>> samples;
        double step = 1.0;      // source samples per device frame
        double position = 0.0;  // in source samples
        float volume = 1.0f;
        bool loop = false;
        int sourceRate = 44100;
        bool finished = false;
    };
    mutable std::mutex mMutex;
    std::map<VoiceId, Playing> mVoices;
    std::vector<float> mSum;  // one block of the mix, before saturation
    int mDeviceRate;
    bool mPaused = false;
};

}  // namespace engine
