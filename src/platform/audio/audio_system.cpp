/*
 * Stands between the sound sources and the backend, passing voices and one-shots on while noting
 * them in a bounded record. The pause flags are stored separately, and their setters end in
 * applyPause(), which compares the combined state with what the backend was last told. mBackend is
 * never null, so calls go through it unchecked.
 */
#include "audio_system.h"

#include <algorithm>
#include <cmath>

#include "audio_clip.h"

namespace engine {

void AudioSystem::setBackend(AudioBackend* backend) {
    mBackend = backend ? backend : &mSilent;
    // A new backend is taken to be running, so applyPause() tells it only if a pause is in force.
    mBackendPaused = false;
    applyPause();
}

void AudioSystem::setListenerPaused(bool paused) {
    mListenerPaused = paused;
    applyPause();
}

void AudioSystem::setSuspended(bool suspended) {
    mSuspended = suspended;
    applyPause();
}

void AudioSystem::setInBackground(bool inBackground) {
    mInBackground = inBackground;
    applyPause();
}

void AudioSystem::setInterruptedByAd(bool up) {
    mAdUp = up;
    applyPause();
}

void AudioSystem::applyPause() {
    // With two pauses overlapping, only the first to begin and the last to end reach the backend.
    if (paused() == mBackendPaused) return;
    mBackendPaused = paused();
    mBackend->setPaused(mBackendPaused);
}

void AudioSystem::setMasterVolume(float volume) { mMasterVolume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f); }

std::size_t AudioSystem::countPlayed(const std::string& clip, bool audibleOnly) const {
    return static_cast<std::size_t>(std::count_if(mPlayed.begin(), mPlayed.end(), [&](const Played& p) {
        return p.kind != Played::Kind::Stop && p.clip == clip && (p.audible || !audibleOnly);
    }));
}

void AudioSystem::prepare(AudioClip& clip) {
    // Clips that already hold samples are not prepared again.
    if (clip.samples.empty()) mBackend->prepareClip(clip);
}

void AudioSystem::record(Played entry) {
    mPlayed.push_back(std::move(entry));
    while (mPlayed.size() > kRecordLength) mPlayed.pop_front();
}

void AudioSystem::startVoice(VoiceId voice, AudioClip& clip, const VoiceParams& params, const std::string& source) {
    prepare(clip);
    mBackend->startVoice(voice, clip, params);
    // A voice started during a pause still reaches the backend; it is only recorded as not
    // audible.
    record({Played::Kind::Play, source, clip.name, params.volume, params.pitch, !paused() && params.volume > 0.0f});
}

void AudioSystem::stopVoice(VoiceId voice, const std::string& clip, const std::string& source) {
    mBackend->stopVoice(voice);
    record({Played::Kind::Stop, source, clip, 0.0f, 0.0f, false});
}

void AudioSystem::playOneShot(AudioClip& clip, const VoiceParams& params, const std::string& source) {
    const bool audible = !paused() && params.volume > 0.0f;
    // Recorded before the pause check, so a dropped one-shot still shows up in the record.
    record({Played::Kind::OneShot, source, clip.name, params.volume, params.pitch, audible});
    if (paused()) return;
    prepare(clip);
    mBackend->playOneShot(clip, params);
}

}  // namespace engine
