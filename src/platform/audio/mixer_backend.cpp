/*
 * Plays clips along two paths. Voices go as shared float samples to the voice mixer, which the
 * library calls for on the audio thread; one-shots are converted to 16-bit chunks at their pitch
 * and play on a library channel. Both paths need a successful open() and are skipped without one,
 * while prepareClip() works with no device. Neither path makes samples, so a clip has to be
 * prepared before it is played.
 */
#include "mixer_backend.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

#include <SDL.h>

#include "audio_clip.h"
#include "clip_cache.h"
#include "clip_maker.h"
#include "clip_synth.h"
#include "mixer_library.h"
#include "platform/core/log.h"
#include "voice_mixer.h"

namespace engine {

namespace {

constexpr int kRequestedRate = 44100;
constexpr int kChannels = 24;  // one-shots that may sound at once

}  // namespace

struct MixerBackend::Impl {
    Log* log = nullptr;
    bool open = false;
    bool ownsSubsystem = false;  // SDL's audio was started here, so it is stopped here too
    bool paused = false;
    std::string driver;
    // The rate and channel count the device granted, which may differ from those asked for; chunk
    // sizes and frame counts are worked out from them.
    int rate = kRequestedRate;
    int channels = 2;
    std::unique_ptr<MixerLibrary> mix;  // loaded by the first open
    std::unique_ptr<VoiceMixer> voices;
    std::unique_ptr<ClipCache> clips;  // none: clips are made at every start
    std::optional<std::filesystem::path> clipFolder;
    std::unique_ptr<ClipMaker> maker;  // clips being made on a worker thread
    // Samples shared with the voice mixer, per clip.
    std::map<const AudioClip*, std::shared_ptr<const std::vector<float>>> samples;
    // One-shot chunks in the device's format, per clip and pitch (in hundredths).
    struct Chunk {
        // The chunk points into this buffer instead of copying it, so the buffer must not be
        // resized or freed while the chunk exists.
        std::vector<std::int16_t> pcm;
        Mix_Chunk* chunk = nullptr;
    };
    // A std::map leaves its entries in place when others are added, so chunks already playing keep
    // their buffers.
    std::map<std::pair<const AudioClip*, int>, Chunk> chunks;
    // Guards the observer alone, which the audio thread calls while another thread may be
    // replacing it.
    std::mutex observerMutex;
    MixObserver observer;

    void info(const std::string& s) const {
        if (log) log->info(s);
    }
    void error(const std::string& s) const {
        if (log) log->error(s);
    }

    // Copies the clip's samples once and shares that copy on later calls. A different sample count
    // makes a new copy; voices still playing the old one keep it alive through their own pointer.
    std::shared_ptr<const std::vector<float>> samplesOf(const AudioClip& clip) {
        auto& slot = samples[&clip];
        if (!slot || slot->size() != clip.samples.size()) slot = std::make_shared<const std::vector<float>>(clip.samples);
        return slot;
    }

    // Builds the chunk on first use and reuses it afterwards. Pitch is held to 0.05 to 8 and
    // rounded to hundredths, so 1.004 and 1.0 share the entry 100; a pitch that is not finite
    // counts as 1.
    Mix_Chunk* chunkFor(const AudioClip& clip, float pitch) {
        const int hundredths = static_cast<int>(std::lround(std::clamp(std::isfinite(pitch) ? pitch : 1.0f, 0.05f, 8.0f) * 100.0f));
        Chunk& c = chunks[{&clip, hundredths}];
        if (c.chunk) return c.chunk;
        // Resample to the device rate at this pitch and spread over the device's channels.
        const double step = hundredths / 100.0 * clip.sampleRate / rate;
        // The step is in source samples per device frame: a 44100 Hz clip at pitch 2 on a 44100 Hz
        // device gives 2, so 1000 samples become 500 frames.
        const std::size_t frames = clip.samples.empty() ? 0 : static_cast<std::size_t>(clip.samples.size() / step);
        c.pcm.assign(frames * static_cast<std::size_t>(channels), 0);
        for (std::size_t f = 0; f < frames; ++f) {
            const double pos = static_cast<double>(f) * step;
            const auto i = static_cast<std::size_t>(pos);
            // Both indexes stop at the last sample, so the final frame blends it with itself
            // instead of reading past the end.
            const float a = clip.samples[std::min(i, clip.samples.size() - 1)];
            const float b = clip.samples[std::min(i + 1, clip.samples.size() - 1)];
            const float v = std::clamp(a + (b - a) * static_cast<float>(pos - static_cast<double>(i)), -1.0f, 1.0f);
            for (int ch = 0; ch < channels; ++ch)
                c.pcm[f * static_cast<std::size_t>(channels) + static_cast<std::size_t>(ch)] = static_cast<std::int16_t>(v * 32767.0f);
        }
        // An empty clip leaves the entry without a chunk, so a later call tries again once the
        // clip has samples.
        if (c.pcm.empty()) return nullptr;
        c.chunk = mix->quickLoadRaw(reinterpret_cast<Uint8*>(c.pcm.data()), static_cast<Uint32>(c.pcm.size() * sizeof(std::int16_t)));
        return c.chunk;
    }

    // The music hook, run on the audio thread. The length is in bytes: 4096 bytes of stereo are
    // 4096 / 2 / 2 = 1024 frames. The voice mixer is used unchecked, so it must exist for as long
    // as the hook is set.
    static void mixVoices(void* self, Uint8* stream, int length) {
        auto* impl = static_cast<Impl*>(self);
        const int frames = length / static_cast<int>(sizeof(std::int16_t)) / impl->channels;
        impl->voices->mix(reinterpret_cast<std::int16_t*>(stream), frames, impl->channels);
    }

    // The observer runs with the mutex held, so it must not call setMixObserver() itself, which
    // would lock the same mutex again.
    static void observe(void* self, Uint8* stream, int length) {
        auto* impl = static_cast<Impl*>(self);
        std::lock_guard lock(impl->observerMutex);
        if (!impl->observer) return;
        const int frames = length / static_cast<int>(sizeof(std::int16_t)) / impl->channels;
        impl->observer(reinterpret_cast<const std::int16_t*>(stream), frames, impl->channels);
    }
};

namespace {

// A sound server's socket, or an ALSA card: otherwise no driver but the dummy one can play.
bool soundOutputLikely() {
    // Passing an error code makes exists() report a failed lookup as false instead of throwing.
    std::error_code ec;
    if (std::getenv("PULSE_SERVER")) return true;
    if (std::filesystem::exists("/dev/snd", ec)) return true;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) {
        const std::filesystem::path dir(runtime);
        for (const char* socket : {"pulse/native", "pipewire-0"}) {
            if (std::filesystem::exists(dir / socket, ec)) return true;
        }
    }
    return false;
}

}  // namespace

MixerBackend::MixerBackend(Log* log) : mImpl(std::make_unique<Impl>()) { mImpl->log = log; }

// The hooks hold a pointer to the Impl, so they have to be removed before it is destroyed.
MixerBackend::~MixerBackend() { close(); }

// Goes through library, driver, device and hooks in that order and sets the open flag last. After
// a failure it may be called again, and a library that was already loaded is reused.
bool MixerBackend::open() {
    Impl& m = *mImpl;
    if (m.open) return true;
    if (!m.mix) {
        std::string error;
        m.mix = MixerLibrary::open(error);
        if (!m.mix) {
            m.error("audio: " + error + "; sound is off");
            return false;
        }
    }
    const auto tryOpen = [&m] {
        if (!SDL_WasInit(SDL_INIT_AUDIO)) {
            if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
            m.ownsSubsystem = true;
        }
        return m.mix->openAudio(kRequestedRate, AUDIO_S16SYS, 2, 1024) == 0;
    };
    // A driver named by the hint or the environment is left as it is; the guess about hardware
    // counts only without one.
    if (!SDL_GetHint(SDL_HINT_AUDIODRIVER) && !std::getenv("SDL_AUDIODRIVER") && !soundOutputLikely()) {
        // Probing ALSA with no card makes the library print a screenful of errors; go silent at once.
        m.info("audio: no sound card or sound server; running silent on the dummy driver");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    }
    if (!tryOpen()) {
        // SDL's audio initialises even with no device; it is the open that fails. Retry silent.
        m.info(std::string("audio: no sound device (") + SDL_GetError() + "), using the dummy driver");
        // SDL picks its driver when the audio subsystem starts, so the subsystem must stop before
        // the new hint can take effect.
        if (SDL_WasInit(SDL_INIT_AUDIO)) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        m.ownsSubsystem = false;
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        if (!tryOpen()) {
            m.error(std::string("audio: cannot open even the dummy driver: ") + SDL_GetError());
            return false;
        }
    }
    int rate = 0, channels = 0;
    Uint16 format = 0;
    m.mix->querySpec(&rate, &format, &channels);
    // Both callbacks read the stream as signed 16-bit and divide by the channel count, so anything
    // else is refused before they are hooked in.
    if (format != AUDIO_S16SYS || channels <= 0 || rate <= 0) {
        m.error("audio: the device took an unexpected format; sound is off");
        m.mix->closeAudio();
        if (m.ownsSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        m.ownsSubsystem = false;
        return false;
    }
    m.rate = rate;
    m.channels = channels;
    const char* driver = SDL_GetCurrentAudioDriver();
    m.driver = driver ? driver : "unknown";
    // The rate, channel count and voice mixer are set before the hooks, because the audio thread
    // may call in as soon as those are registered. A pause requested while closed is passed on
    // here too.
    m.voices = std::make_unique<VoiceMixer>(rate);
    m.voices->setPaused(m.paused);
    m.mix->allocateChannels(kChannels);
    m.mix->hookMusic(&Impl::mixVoices, &m);
    m.mix->setPostMix(&Impl::observe, &m);
    m.open = true;
    m.info("audio: " + m.driver + " driver, " + std::to_string(rate) + " Hz, " + std::to_string(channels) + " channels");
    return true;
}

// Drops the clip maker even when no device is open. Channels are halted and hooks removed before
// the chunks and voices they read are freed.
void MixerBackend::close() {
    Impl& m = *mImpl;
    m.maker.reset();
    if (!m.open) return;
    m.mix->haltChannel(-1);
    m.mix->hookMusic(nullptr, nullptr);
    m.mix->setPostMix(nullptr, nullptr);
    for (auto& [key, c] : m.chunks) {
        if (c.chunk) m.mix->freeChunk(c.chunk);
    }
    // Chunks are in this device's rate and channel count, so none may be left for the next open().
    // The shared samples keep the clip's own rate and can stay.
    m.chunks.clear();
    m.mix->closeAudio();
    m.voices.reset();
    m.open = false;
    if (m.ownsSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m.ownsSubsystem = false;
}

bool MixerBackend::isOpen() const { return mImpl->open; }
const std::string& MixerBackend::driverName() const { return mImpl->driver; }
int MixerBackend::deviceRate() const { return mImpl->rate; }

// A clip maker gets the folder only when it is created, so call this before prepareInBackground()
// if the worker is to use it.
void MixerBackend::keepClipsIn(const std::filesystem::path& folder) {
    mImpl->clips = std::make_unique<ClipCache>(folder, mImpl->log);
    mImpl->clipFolder = folder;
}

void MixerBackend::prepareInBackground(const std::vector<AudioClip*>& clips) {
    // Destroys the old maker before the new one is constructed; assignment alone would have both
    // exist for a while.
    mImpl->maker.reset();
    mImpl->maker = std::make_unique<ClipMaker>(clips, mImpl->clipFolder, mImpl->log);
}

void MixerBackend::waitForBackgroundClips() {
    if (mImpl->maker) mImpl->maker->waitUntilDone();
}

// A clip that has samples is left alone. The maker is asked first; if it does not hand the clip
// over, the clip is made here on the calling thread, through the cache when there is one.
void MixerBackend::prepareClip(AudioClip& clip) {
    if (!clip.samples.empty()) return;
    std::string error;
    if (mImpl->maker && mImpl->maker->take(clip, error)) {
        if (!error.empty()) mImpl->error("audio: " + error);
        return;
    }
    const bool made = mImpl->clips ? mImpl->clips->fill(clip, error) : synthesizeClip(clip, error);
    if (!made) mImpl->error("audio: " + error);
}

void MixerBackend::startVoice(VoiceId voice, const AudioClip& clip, const VoiceParams& params) {
    if (!mImpl->open) return;
    mImpl->voices->start(voice, mImpl->samplesOf(clip), clip.sampleRate, params);
}

void MixerBackend::updateVoice(VoiceId voice, const VoiceParams& params) {
    if (mImpl->open) mImpl->voices->update(voice, params);
}

void MixerBackend::stopVoice(VoiceId voice) {
    if (mImpl->open) mImpl->voices->stop(voice);
}

// One-shots requested during a pause are dropped, not queued for later.
void MixerBackend::playOneShot(const AudioClip& clip, const VoiceParams& params) {
    if (!mImpl->open || mImpl->paused) return;
    Mix_Chunk* chunk = mImpl->chunkFor(clip, params.pitch);
    if (!chunk) return;
    // The first -1 takes any free channel, 0 means no repeats and the last -1 sets no time limit.
    // With every channel busy the result is -1 and the sound is skipped.
    const int channel = mImpl->mix->playChannelTimed(-1, chunk, 0, -1);
    if (channel >= 0) {
        const float v = std::isfinite(params.volume) ? std::clamp(params.volume, 0.0f, 1.0f) : 0.0f;
        // Volume belongs to the channel and would otherwise carry over from the sound before. A
        // volume of 0.5 becomes 64 out of 128.
        mImpl->mix->volume(channel, static_cast<int>(std::lround(v * MIX_MAX_VOLUME)));
    }
}

void MixerBackend::setPaused(bool paused) {
    mImpl->paused = paused;
    if (!mImpl->open) return;
    mImpl->voices->setPaused(paused);
    if (paused)
        mImpl->mix->pause(-1);
    else
        mImpl->mix->resume(-1);
}

void MixerBackend::setMixObserver(MixObserver observer) {
    // Waits for an observer call in progress, so the old observer is not called again once this
    // returns.
    std::lock_guard lock(mImpl->observerMutex);
    mImpl->observer = std::move(observer);
}

}  // namespace engine
