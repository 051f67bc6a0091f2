#pragma once
// A plain clip player: set `clip` and play it. It plays `clip` when switched on if `playAutomatically`.
// Game time, like the animator, unless `unscaledTime`.
#include <string>
#include <vector>

#include "clip_playback.h"
#include "platform/object/component.h"

namespace engine {

class Animation : public Component {
public:
    // Editor-set.
    AssetRef<AnimationClip> clip;
    std::vector<AssetRef<AnimationClip>> clips;  // more clips to play by name
    bool playAutomatically = true;
    bool unscaledTime = false;
    float speed = 1.0f;

    void play();                             // `clip` from its start
    void playClip(const std::string& name);  // a clip of `clips` (or `clip`) by name
    void stop() { mPlayback.stop(); }
    bool isPlaying() const { return mPlayback.isPlaying(); }
    const AnimationClip* playingClip() const { return mPlayback.isPlaying() ? mPlayback.clip() : nullptr; }
    float time() const { return mPlayback.time(); }

    void OnEnable() override;
    void OnDisable() override { mPlayback.stop(); }
    void Update() override;

private:
    ClipPlayback mPlayback;
};

}  // namespace engine
