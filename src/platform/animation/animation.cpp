/*
 * Hands a clip to the playback and moves it on each frame by the scaled delta time. Starting a
 * clip also wakes the update hook, which Update suspends again once nothing plays.
 */
#include "animation.h"

#include "platform/core/log.h"
#include "platform/object/scene_object.h"
#include "platform/runtime/runtime.h"

namespace engine {

void Animation::play() {
    if (!clip) return;
    mPlayback.start(clip);
    setFrameHookSuspended(kUpdateHook, false);
}

void Animation::playClip(const std::string& name) {
    if (clip && clip->name == name) {
        play();
        return;
    }
    // The first clip of that name wins and null entries are skipped; an unknown name leaves
    // whatever is playing untouched.
    for (const auto& c : clips) {
        if (c && c->name == name) {
            mPlayback.start(c);
            setFrameHookSuspended(kUpdateHook, false);
            return;
        }
    }
    runtime().log().error("Animation on '" + gameObject().path() + "' has no clip '" + name + "'");
}

void Animation::OnEnable() {
    if (playAutomatically) play();
}

void Animation::Update() {
    if (!mPlayback.isPlaying()) {
        setFrameHookSuspended(kUpdateHook, true);  // out of the frame's walk until a clip plays
        return;
    }
    const GameTime& time = runtime().time();
    const float delta = unscaledTime ? time.unscaledDeltaTime() : time.deltaTime();
    mPlayback.advance(delta * speed, gameObject(), runtime().log());
}

}  // namespace engine
