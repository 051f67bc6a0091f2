/*
 * Turns a source's settings into voice calls on the audio system and keeps its own clock beside
 * them. play pins the clip and sends the first parameters, Update advances the clock and resends
 * them only after a change, and stop clears the state. Reassigning `clip` meanwhile leaves the
 * sounding one alone until the next play.
 */
#include "audio_source.h"

#include <algorithm>
#include <cmath>

#include "audio_clip.h"
#include "audio_system.h"
#include "platform/object/scene_object.h"
#include "platform/runtime/runtime.h"

namespace engine {

AudioSystem* AudioSource::audio() const { return services().audio; }

VoiceParams AudioSource::currentParams(float volumeScale) const {
    VoiceParams p;
    const AudioSystem* system = audio();
    const float master = system ? system->masterVolume() : 1.0f;
    // NaN is caught first because std::clamp would let it through. Volume 0.5, scale 0.5 and
    // master 0.8 send 0.2.
    const float v = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    const bool silenced = mute || (system && system->groupMuted(group));
    p.volume = silenced ? 0.0f : v * std::max(volumeScale, 0.0f) * master;
    p.pitch = pitch;
    p.loop = loop;
    return p;
}

float AudioSource::clipLength() const {
    if (!mPlayingClip) return 0.0f;
    if (mPlayingClip->length > 0.0f) return mPlayingClip->length;
    const int frames = mPlayingClip->sampleRate * std::max(mPlayingClip->channels, 1);
    // Without a declared length it comes from the samples: 88200 of them at 44100 Hz in stereo
    // last 1 s.
    return frames > 0 ? static_cast<float>(mPlayingClip->samples.size()) / static_cast<float>(frames) : 0.0f;
}

void AudioSource::play() {
    if (!clip || !isActiveAndEnabled()) return;
    if (mPlaying) stop();
    mPlayingClip = clip;
    mPlaying = true;
    mTime = 0.0f;
    mSent = currentParams();
    if (AudioSystem* system = audio()) {
        mVoice = system->newVoice();
        system->startVoice(mVoice, *mPlayingClip, mSent, gameObject().path());
    }
}

void AudioSource::stop() {
    if (!mPlaying) return;
    mPlaying = false;
    mTime = 0.0f;
    // The clip's name is read here, so the reset must come after. Voice 0 means none was started,
    // since newVoice counts from 1.
    if (AudioSystem* system = audio(); system && mVoice) system->stopVoice(mVoice, mPlayingClip->name, gameObject().path());
    mVoice = 0;
    mPlayingClip.reset();
}

void AudioSource::playOneShot(const AssetRef<AudioClip>& oneShot, float volumeScale) {
    if (!oneShot || !isActiveAndEnabled()) return;
    if (AudioSystem* system = audio()) system->playOneShot(*oneShot, currentParams(volumeScale), gameObject().path());
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) play();
}

void AudioSource::OnDisable() { stop(); }

void AudioSource::Update() {
    if (!mPlaying) return;
    AudioSystem* system = audio();
    if (system && system->paused()) return;
    const float rate = std::isnan(pitch) ? 0.0f : std::abs(pitch);
    mTime += runtime().time().unscaledDeltaTime() * rate;
    const float length = clipLength();
    if (mTime >= length) {
        if (!loop) {
            stop();
            return;
        }
        // Keeps the overshoot: 2.5 s into a 2 s clip goes on at 0.5. A zero length would make fmod
        // return NaN.
        mTime = length > 0.0f ? std::fmod(mTime, length) : 0.0f;
    }
    const VoiceParams now = currentParams();
    if (system && !(now == mSent)) {
        mSent = now;
        system->updateVoice(mVoice, now);
    }
}

}  // namespace engine
