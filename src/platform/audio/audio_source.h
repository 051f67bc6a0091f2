#pragma once
// A sound source on an object: one clip that plays, loops and stops, plus fire-and-forget one-shots.
//
// Its clock runs on unscaled time (sound goes on while the game is paused or slowed), at the speed of
// its pitch, so a clip that does not loop stops by itself once its length has passed. While the
// audio system is paused the clock stands and one-shots are dropped. A source that is switched off
// stops; one switched on plays its clip if `playOnAwake`. Without an audio system (bare test
// runtimes) it keeps its state all the same.
#include "audio_backend.h"
#include "audio_system.h"
#include "platform/assets/asset.h"
#include "platform/object/component.h"

namespace engine {

struct AudioClip;
class AudioSystem;

class AudioSource : public Component {
public:
    // Editor-set.
    AssetRef<AudioClip> clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool playOnAwake = true;
    bool mute = false;
    AudioGroup group = AudioGroup::Effects;  // which of the player's switches it follows

    // Plays `clip` from its start (again, if it was playing). Nothing happens without a clip or while
    // the source is switched off.
    void play();
    void stop();
    // Plays a clip once over whatever plays, at volume x `volumeScale`.
    void playOneShot(const AssetRef<AudioClip>& oneShot, float volumeScale = 1.0f);
    bool isPlaying() const { return mPlaying; }
    float time() const { return mTime; }  // seconds into the clip

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    AudioSystem* audio() const;
    VoiceParams currentParams(float volumeScale = 1.0f) const;
    float clipLength() const;

    bool mPlaying = false;
    float mTime = 0.0f;
    VoiceId mVoice = 0;
    AssetRef<AudioClip> mPlayingClip;
    VoiceParams mSent;
};

}  // namespace engine
