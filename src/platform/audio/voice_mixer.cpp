/*
 * Keeps a table of voices, each with a read position in shared samples, and adds them to the
 * device's buffer block by block. One mutex covers the table, so a change takes effect between
 * blocks and not inside one. A voice that has run out stays in the table, marked finished, until
 * it is stopped or started again.
 */
#include "voice_mixer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// Pitch 0.5 for a 22050 Hz clip on a 44100 Hz device gives 0.5 * 22050 / 44100 = 0.25 source
// samples per frame.
double stepFor(float pitch, int sourceRate, int deviceRate) {
    const double p = std::isfinite(pitch) ? std::clamp(static_cast<double>(pitch), 0.01, 8.0) : 1.0;
    return p * static_cast<double>(sourceRate) / static_cast<double>(std::max(deviceRate, 1));
}

// NaN would pass through std::clamp unchanged, so it is caught first and becomes silence.
float safeVolume(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }

}  // namespace

void VoiceMixer::start(VoiceId voice, std::shared_ptr<const std::vector<float>> samples, int sampleRate, const VoiceParams& params) {
    std::lock_guard lock(mMutex);
    Playing p;
    p.samples = std::move(samples);
    p.sourceRate = sampleRate;
    p.step = stepFor(params.pitch, sampleRate, mDeviceRate);
    p.volume = safeVolume(params.volume);
    p.loop = params.loop;
    // mix() reads samples without checking for null or empty, so such a voice must be marked
    // finished here.
    p.finished = !p.samples || p.samples->empty();
    mVoices[voice] = std::move(p);
}

// The position is kept, so a sound changes pitch without jumping. Turning the loop on does not
// revive a voice that has finished.
void VoiceMixer::update(VoiceId voice, const VoiceParams& params) {
    std::lock_guard lock(mMutex);
    const auto it = mVoices.find(voice);
    if (it == mVoices.end()) return;
    it->second.step = stepFor(params.pitch, it->second.sourceRate, mDeviceRate);
    it->second.volume = safeVolume(params.volume);
    it->second.loop = params.loop;
}

void VoiceMixer::stop(VoiceId voice) {
    std::lock_guard lock(mMutex);
    mVoices.erase(voice);
}

void VoiceMixer::setPaused(bool paused) {
    std::lock_guard lock(mMutex);
    mPaused = paused;
}

bool VoiceMixer::paused() const {
    std::lock_guard lock(mMutex);
    return mPaused;
}

std::size_t VoiceMixer::activeVoices() const {
    std::lock_guard lock(mMutex);
    return static_cast<std::size_t>(std::count_if(mVoices.begin(), mVoices.end(), [](const auto& v) { return !v.second.finished; }));
}

void VoiceMixer::mix(std::int16_t* out, int frames, int channels) {
    std::lock_guard lock(mMutex);
    if (mPaused || frames <= 0 || channels <= 0) return;
    // Sum every voice first and saturate once, so loud voices and quiet ones still add up right.
    mSum.assign(static_cast<std::size_t>(frames), 0.0f);
    for (auto& [id, v] : mVoices) {
        // A voice at zero volume does not advance; it goes on from the same place when its volume
        // returns.
        if (v.finished || v.volume <= 0.0f) continue;
        const std::vector<float>& s = *v.samples;
        const double size = static_cast<double>(s.size());
        for (std::size_t f = 0; f < mSum.size(); ++f) {
            if (v.position >= size) {
                if (!v.loop) {
                    v.finished = true;
                    break;
                }
                // Keeps the overshoot: position 1000.5 in 1000 samples goes on at 0.5, so the loop
                // stays in time.
                v.position = std::fmod(v.position, size);
            }
            // Linear interpolation between neighbours; a loop reads its start after its end.
            const auto i = static_cast<std::size_t>(v.position);
            const double frac = v.position - static_cast<double>(i);
            const float a = s[i];
            const float b = i + 1 < s.size() ? s[i + 1] : (v.loop ? s[0] : 0.0f);
            mSum[f] += (a + static_cast<float>((b - a) * frac)) * v.volume;
            v.position += v.step;
        }
    }
    for (std::size_t f = 0; f < mSum.size(); ++f) {
        for (int c = 0; c < channels; ++c) {
            std::int16_t& o = out[f * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)];
            // Sound already in the buffer is included before the clamp: 30000 plus 0.25 * 32767 is
            // about 38192 and is held at 32767 instead of wrapping.
            const float sum = static_cast<float>(o) + mSum[f] * 32767.0f;
            o = static_cast<std::int16_t>(std::clamp(sum, -32768.0f, 32767.0f));
        }
    }
}

}  // namespace engine
