/*
 * Keeps the play state as two flags: Update() ends mEmitting at `duration` unless looping, and
 * mPlaying once startLifetime more has passed, so 5 and 5 seconds play for about 10.
 */
#include "particle_system.h"

#include "platform/runtime/runtime.h"

namespace engine {

void ParticleSystem::play() {
    if (mPlaying && mEmitting) return;
    mPlaying = true;
    mEmitting = true;
    mTime = 0.0f;
    mSinceStop = 0.0f;
}

void ParticleSystem::stop() {
    if (!mPlaying) return;
    mEmitting = false;
    mPlaying = false;
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) {
        // Without this, play() would return early for a system already playing and emitting.
        mPlaying = false;
        play();
    }
}

void ParticleSystem::OnDisable() {
    stop();
    clear();
}

void ParticleSystem::Update() {
    if (!mPlaying) return;
    const float delta = runtime().time().deltaTime();
    mTime += delta;
    if (mEmitting && !loop && mTime >= duration) mEmitting = false;
    if (!mEmitting) {
        mSinceStop += delta;
        if (mSinceStop >= startLifetime) mPlaying = false;
    }
}

}  // namespace engine
