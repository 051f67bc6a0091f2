#pragma once
// The audio service (services.audio): the global listener pause, the master volume, the backend that
// makes the sound, and a record of what was played, for tests and the console.
//
// Three pauses add up: the game's listener pause (setListenerPaused), the host's suspension when the
// window loses focus or the app goes to the background (setSuspended), and a full-screen ad over the
// game (setInterruptedByAd), as a phone's would be. Any one silences everything
// and stops the clocks of playing sources; one-shots asked for meanwhile are dropped, not saved up.
#include <array>
#include <cstddef>
#include <deque>
#include <string>
#include <utility>

#include "audio_backend.h"
#include "platform/registry/enum_names.h"

namespace engine {

// What a sound source plays, for the player's two switches: music, or everything else (effects,
// engines, clicks).
enum class AudioGroup { Effects, Music };

template <>
struct EnumNames<AudioGroup> {
    static constexpr const char* kType = "audio group";
    static constexpr std::pair<AudioGroup, const char*> kNames[] = {{AudioGroup::Effects, "effects"}, {AudioGroup::Music, "music"}};
};

class AudioSystem {
public:
    struct Played {
        enum class Kind { Play, OneShot, Stop };
        Kind kind;
        std::string source;  // path of the source's object
        std::string clip;
        float volume;  // as the backend got it (source volume x scale x master, 0 when muted)
        float pitch;
        bool audible;  // not paused, and volume above 0
    };
    static constexpr std::size_t kRecordLength = 256;

    explicit AudioSystem(AudioBackend* backend = nullptr) { setBackend(backend); }

    // The backend is not owned; null sets the silent one.
    void setBackend(AudioBackend* backend);
    AudioBackend& backend() { return *mBackend; }

    bool listenerPaused() const { return mListenerPaused; }
    void setListenerPaused(bool paused);
    bool suspended() const { return mSuspended; }
    void setSuspended(bool suspended);
    // The app in the background (AppLifecycle): silent until it is back, whatever the focus does.
    void setInBackground(bool inBackground);
    bool interruptedByAd() const { return mAdUp; }
    void setInterruptedByAd(bool up);
    bool paused() const { return mListenerPaused || mSuspended || mInBackground || mAdUp; }

    float masterVolume() const { return mMasterVolume; }
    void setMasterVolume(float volume);
    // A muted group plays at volume 0 (its sources keep their clocks and go on when unmuted).
    bool groupMuted(AudioGroup group) const { return mGroupMuted[static_cast<int>(group)]; }
    void setGroupMuted(AudioGroup group, bool muted) { mGroupMuted[static_cast<int>(group)] = muted; }

    VoiceId newVoice() { return ++mLastVoice; }
    // Record entries, oldest first; the last kRecordLength are kept.
    const std::deque<Played>& played() const { return mPlayed; }
    std::size_t countPlayed(const std::string& clip, bool audibleOnly = true) const;
    void clearRecord() { mPlayed.clear(); }

    // Audio-source internals: each call reaches the backend and the record.
    void startVoice(VoiceId voice, AudioClip& clip, const VoiceParams& params, const std::string& source);
    void updateVoice(VoiceId voice, const VoiceParams& params) { mBackend->updateVoice(voice, params); }
    void stopVoice(VoiceId voice, const std::string& clip, const std::string& source);
    void playOneShot(AudioClip& clip, const VoiceParams& params, const std::string& source);

private:
    void prepare(AudioClip& clip);
    void record(Played entry);
    void applyPause();

    AudioBackend mSilent;
    AudioBackend* mBackend = &mSilent;
    bool mListenerPaused = false;
    bool mSuspended = false;
    bool mInBackground = false;
    bool mAdUp = false;
    bool mBackendPaused = false;
    float mMasterVolume = 1.0f;
    std::array<bool, 2> mGroupMuted{};
    VoiceId mLastVoice = 0;
    std::deque<Played> mPlayed;
};

}  // namespace engine
