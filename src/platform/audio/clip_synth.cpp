/*
 * Builds a clip's samples by adding sine notes and filtered noise into one mono buffer.
 * synthesizeClip() sizes the buffer, finds the recipe by name and runs it on a Voice, which
 * carries the buffer, its rate and the noise generator. normalise() levels the sum afterwards, so
 * the amplitudes inside a recipe matter only relative to one another. For a looping clip, sound
 * that rings past the end wraps to the start, and steady tones are tuned to whole cycles so that
 * the two ends meet.
 */
#include "clip_synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <random>

#include "audio_clip.h"

namespace engine {

namespace {

constexpr float kTwoPi = 6.28318530718f;
constexpr float kPeak = 0.891f;  // -1 dBFS

// The tools the recipes share: a buffer at a sample rate, notes added into it, and noise. In a loop
// the buffer is circular: a note that rings past the end carries on at the start.
struct Voice {
    std::vector<float>& out;
    float rate;
    bool circular = false;
    // A fixed seed makes a recipe give the same noise at each start. Draws come from one sequence,
    // so adding a burst to a recipe changes the noise of those after it.
    std::mt19937 random{12345};

    float noise() { return std::uniform_real_distribution<float>(-1.0f, 1.0f)(random); }
    std::size_t index(float seconds) const { return static_cast<std::size_t>(std::max(0.0f, seconds) * rate); }
    // The sample a write at `i` lands on, or false past the end of a clip that does not loop.
    bool slot(std::size_t i, std::size_t& at) const {
        if (out.empty() || (!circular && i >= out.size())) return false;
        // In a loop of 1000 samples a write at 1005 lands on 5; in a clip that plays once the same
        // write returns false and ends the note.
        at = i % out.size();
        return true;
    }

    // A note with partials (relative frequency, amplitude), an attack and an exponential decay.
    void note(float start, float duration, float frequency, float amplitude, const std::vector<std::pair<float, float>>& partials,
              float attack, float decay, float vibrato = 0.0f) {
        const std::size_t first = index(start);
        const std::size_t last = index(start + duration);
        // Phase is summed sample by sample, not computed from t, so vibrato bends the pitch
        // smoothly. Multiplying the wobble by a growing t would swing the pitch further and
        // further.
        std::vector<float> phase(partials.size(), 0.0f);
        std::size_t at = 0;
        // One multiplication per sample replaces an exp() call. A decay of 0.1 s at 44100 Hz gives
        // about 0.99977, which falls to 1/e (0.37) after 4410 samples.
        const float fall = std::exp(-1.0f / (std::max(decay, 1e-4f) * rate));  // the decay, per sample
        float decayed = 1.0f;
        for (std::size_t i = first; i < last && slot(i, at); ++i, decayed *= fall) {
            const float t = static_cast<float>(i - first) / rate;
            // Fades over the last 20 ms: 5 ms before the end the factor is 0.25.
            const float release = std::clamp((duration - t) / 0.02f, 0.0f, 1.0f);  // no click at the end
            // The attack is a straight ramp, 0.5 at 5 ms of a 10 ms attack, and the decay is
            // already running during it.
            const float env = std::min(1.0f, t / std::max(attack, 1e-4f)) * decayed * release;
            // The test on t is needed because the envelope starts at 0; without it the note would
            // end on its first sample.
            if (env < 1e-5f && t > attack) break;  // died away
            // Vibrato is a relative depth: 0.02 swings the pitch 2% up and down, 5.5 times a
            // second.
            const float wobble = vibrato == 0.0f ? 1.0f : 1.0f + vibrato * std::sin(kTwoPi * 5.5f * t);
            float s = 0.0f;
            for (std::size_t k = 0; k < partials.size(); ++k) {
                phase[k] += kTwoPi * frequency * partials[k].first * wobble / rate;
                s += std::sin(phase[k]) * partials[k].second;
            }
            out[at] += s * env * amplitude;
        }
    }

    // A burst of noise, low-passed by a one-pole filter (0..1, smaller is darker).
    void burst(float start, float duration, float amplitude, float decay, float brightness) {
        const std::size_t first = index(start);
        const std::size_t last = index(start + duration);
        float low = 0.0f;
        std::size_t at = 0;
        // Decay must be above 0 here; unlike note(), burst() puts no floor under it.
        const float fall = std::exp(-1.0f / (decay * rate));
        float decayed = 1.0f;
        for (std::size_t i = first; i < last && slot(i, at); ++i, decayed *= fall) {
            const float t = static_cast<float>(i - first) / rate;
            const float release = std::clamp((duration - t) / 0.005f, 0.0f, 1.0f);
            // Moves `low` a fraction of the way towards new noise: 0.08 follows slowly and keeps
            // the low end, 1 would pass the noise unfiltered.
            low += (noise() - low) * brightness;
            out[at] += low * amplitude * decayed * release;
        }
    }

    // Steady low-passed noise under the whole clip; in a loop its two ends are cross-faded.
    void noiseBed(float amplitude, float brightness) {
        const std::size_t n = out.size();
        // 50 ms, or a quarter of a very short loop. At 44100 Hz a 2 s loop fades over 2205
        // samples.
        const std::size_t fade = circular ? std::min<std::size_t>(n / 4, index(0.05f)) : 0;
        std::vector<float> bed(n + fade);
        float low = 0.0f;
        for (float& b : bed) {
            low += (noise() - low) * brightness;
            b = low;
        }
        for (std::size_t i = 0; i < fade; ++i) {
            const float w = static_cast<float>(i) / static_cast<float>(fade);  // 0 at the seam
            // The extra samples past n continue the bed's end. At i = 0 the result is exactly
            // bed[n], the natural successor of bed[n - 1], so the wrap has no jump; the bed's own
            // start then takes over.
            bed[i] = bed[i] * w + bed[n + i] * (1.0f - w);
        }
        for (std::size_t i = 0; i < n; ++i) out[i] += bed[i] * amplitude;
    }

    // A steady tone over the whole clip (give loops a frequency of whole cycles).
    void sustain(float frequency, float amplitude) {
        for (std::size_t i = 0; i < out.size(); ++i) {
            out[i] += std::sin(kTwoPi * frequency * static_cast<float>(i) / rate) * amplitude;
        }
    }
};

const std::vector<std::pair<float, float>> kPure{{1.0f, 1.0f}};
const std::vector<std::pair<float, float>> kWarm{{1.0f, 1.0f}, {2.0f, 0.35f}, {3.0f, 0.12f}};
// The upper partials are not whole multiples of the note, which gives the metallic ring; the other
// sets use whole multiples.
const std::vector<std::pair<float, float>> kBell{{1.0f, 1.0f}, {2.76f, 0.4f}, {5.4f, 0.15f}};
const std::vector<std::pair<float, float>> kBrass{{1.0f, 1.0f}, {2.0f, 0.6f}, {3.0f, 0.4f}, {4.0f, 0.25f}, {5.0f, 0.12f}};

float param(const AudioClip& clip, const char* name, float fallback) {
    const auto it = clip.params.find(name);
    // The negated test also catches NaN, so a missing, zero, negative or NaN parameter takes the
    // fallback.
    return it == clip.params.end() || !(it->second > 0.0f) ? fallback : it->second;
}

// A frequency moved to the nearest one that makes whole cycles over `length` (loops stay seamless).
float wholeCycles(float frequency, float length) { return std::max(1.0f, std::round(frequency * length)) / length; }

void clickSound(Voice& v, const AudioClip& c, float length) {
    const float f = param(c, "frequency", 1800.0f);
    v.note(0.0f, length, f, 0.8f, kPure, 0.0005f, 0.012f);
    v.burst(0.0f, 0.006f, 0.5f, 0.002f, 0.9f);
}

// Two notes a fifth apart. Rising from 220 Hz goes 220 then 330; falling with 330 Hz goes 495 then
// 330, so the parameter names the lower note in both cases.
void twoNotes(Voice& v, const AudioClip& c, float length, float defaultFrequency, bool rising) {
    const float f = param(c, "frequency", defaultFrequency);
    const float first = rising ? f : f * 1.5f;
    const float second = rising ? f * 1.5f : f;
    const float half = length * 0.45f;
    v.burst(0.0f, 0.03f, 0.7f, 0.008f, 0.6f);  // the clack of the coupling
    v.note(0.0f, half, first, 0.6f, kWarm, 0.003f, half * 0.5f);
    // Starts a little before the first note ends, so there is no gap: in a 1 s clip the first runs
    // to 0.45 and this one from 0.405 to the end.
    v.note(half * 0.9f, length - half * 0.9f, second, 0.6f, kWarm, 0.003f, (length - half) * 0.45f);
}

void milestone(Voice& v, const AudioClip& c, float length) {
    const float f = param(c, "frequency", 660.0f);
    const float step = length * 0.16f;
    // Root, major third and fifth. The notes enter one after another but ring on to the clip's
    // end, building a chord.
    const float ratios[] = {1.0f, 1.26f, 1.5f};
    for (int i = 0; i < 3; ++i) {
        const float start = step * static_cast<float>(i);
        v.note(start, length - start, f * ratios[i], 0.45f, kBell, 0.002f, length * 0.3f);
    }
}

void fanfare(Voice& v, const AudioClip& c, float length) {
    const float f = param(c, "frequency", 523.0f);
    const float ratios[] = {1.0f, 1.26f, 1.5f, 2.0f};
    // Short clips squeeze the run-up: a 1 s clip steps by 0.1 s, one of 1.5 s or longer by 0.15 s.
    // The top note starts after three steps and gets the rest.
    const float step = std::min(0.15f, length * 0.1f);
    for (int i = 0; i < 4; ++i) {
        const float start = step * static_cast<float>(i);
        const bool last = i == 3;
        const float duration = last ? length - start : step * 1.1f;
        v.note(start, duration, f * ratios[i], last ? 0.5f : 0.4f, kBrass, 0.01f, last ? length * 0.45f : 0.2f, last ? 0.006f : 0.0f);
    }
    // The held chord under the top note.
    const float hold = step * 3.0f;
    v.note(hold, length - hold, f, 0.22f, kWarm, 0.02f, length * 0.4f);
    v.note(hold, length - hold, f * 1.26f, 0.18f, kWarm, 0.02f, length * 0.4f);
}

void fail(Voice& v, const AudioClip& c, float length) {
    const float f = param(c, "frequency", 196.0f);
    // Steps down by about a semitone: at 196 Hz roughly 294, 276 and 261, then 247 for the long
    // last note, which fills the remaining two fifths of the clip.
    const float ratios[] = {1.5f, 1.41f, 1.33f};
    const float step = length * 0.2f;
    for (int i = 0; i < 3; ++i) {
        v.note(step * static_cast<float>(i), step * 0.95f, f * ratios[i], 0.5f, kWarm, 0.02f, 0.35f, 0.02f);
    }
    const float lastStart = step * 3.0f;
    v.note(lastStart, length - lastStart, f * 1.26f, 0.55f, kWarm, 0.03f, length * 0.35f, 0.035f);
}

void engineLoop(Voice& v, const AudioClip& c, float length) {
    // Firing at f with its harmonics, throbbing at half of it, over a dark rumble.
    const float f = wholeCycles(param(c, "frequency", 55.0f) * 0.5f, length) * 2.0f;
    const std::size_t n = v.out.size();
    for (std::size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / v.rate;
        float s = 0.0f;
        for (int k = 1; k <= 8; ++k) s += std::sin(kTwoPi * f * static_cast<float>(k) * t) / static_cast<float>(k);
        // The throb swings the level between 0.5 and 1.
        s *= 0.75f + 0.25f * std::sin(kTwoPi * f * 0.5f * t);
        v.out[i] += s * 0.5f;
    }
    v.noiseBed(0.5f, 0.04f);
}

void rotorLoop(Voice& v, const AudioClip& c, float length) {
    const float passes = wholeCycles(param(c, "frequency", 18.0f), length);
    // `passes * length` is already a whole number apart from float error, which lround removes. 18
    // a second over 0.7 s is 12.6, moved to 13 evenly spaced passes.
    const int count = static_cast<int>(std::lround(passes * length));
    for (int i = 0; i < count; ++i) {
        const float start = static_cast<float>(i) / passes;
        v.burst(start, 1.0f / passes, 1.0f, 0.012f, 0.08f);
        v.note(start, 1.0f / passes, 72.0f, 0.35f, kPure, 0.002f, 0.015f);
    }
    v.sustain(wholeCycles(820.0f, length), 0.04f);
}

void musicLoop(Voice& v, const AudioClip& c, float length) {
    // Whole bars fill the clip exactly, at the tempo nearest the one asked for.
    const float tempo = param(c, "tempo", 110.0f);
    // A bar is four beats, 240 / tempo seconds. 16 s at 110 is 7.33 bars, rounded to 7, so a beat
    // lasts 16 / 28 = 0.571 s and the tempo becomes 105.
    const int bars = std::max(1, static_cast<int>(std::lround(length * tempo / 240.0f)));
    const float beat = length / static_cast<float>(bars * 4);
    const float root = 196.0f;  // G
    // I - V - vi - IV, as semitone offsets of each chord's tones.
    const int chords[4][3] = {{0, 4, 7}, {7, 11, 14}, {9, 12, 16}, {5, 9, 12}};
    const auto semis = [&](int s) { return root * std::pow(2.0f, static_cast<float>(s) / 12.0f); };
    for (int bar = 0; bar < bars; ++bar) {
        // The four chords repeat; a bar count that is not a multiple of four loops back to the
        // first chord early.
        const int* chord = chords[bar % 4];
        const float barStart = static_cast<float>(bar) * 4.0f * beat;
        for (int k = 0; k < 3; ++k) {
            // Halving the frequency puts the sustained chord an octave down; the bass below uses a
            // quarter, two octaves down, 49 Hz on the first chord.
            v.note(barStart, 4.0f * beat, semis(chord[k]) * 0.5f, 0.07f, kWarm, beat * 0.5f, beat * 6.0f);
        }
        for (int b = 0; b < 4; ++b) {
            const float t = barStart + static_cast<float>(b) * beat;
            v.note(t, beat, semis(chord[0]) * 0.25f, 0.28f, kWarm, 0.005f, beat * 0.5f);  // bass
            if (b % 2 == 0) {                                                             // kick
                v.note(t, 0.18f, 62.0f, 0.4f, kPure, 0.002f, 0.07f);
            }
            v.burst(t + beat * 0.5f, 0.05f, 0.12f, 0.012f, 0.95f);  // hat on the off-beat
            for (int e = 0; e < 2; ++e) {                           // the arpeggio in eighths
                // Over a bar's eight eighths the chord tone runs 0, 1, 2, 0, 1, 2, 0, 1, an octave
                // up (+12).
                const int tone = chord[(b * 2 + e) % 3] + 12;
                v.note(t + static_cast<float>(e) * beat * 0.5f, beat * 0.5f, semis(tone), 0.12f, kBell, 0.003f, beat * 0.3f);
            }
        }
    }
}

using Recipe = std::function<void(Voice&, const AudioClip&, float)>;

const std::map<std::string, Recipe>& recipes() {
    // Built at the first call. C++ guards the initialisation of a local static, which matters
    // because the clip worker and its owner may synthesise at the same time.
    static const std::map<std::string, Recipe> table = {
        {"click", clickSound},
        {"attach", [](Voice& v, const AudioClip& c, float l) { twoNotes(v, c, l, 220.0f, true); }},
        {"detach", [](Voice& v, const AudioClip& c, float l) { twoNotes(v, c, l, 330.0f, false); }},
        {"milestone", milestone},
        {"clear", fanfare},
        {"fail", fail},
        {"engine", engineLoop},
        {"rotor", rotorLoop},
        {"music", musicLoop},
    };
    return table;
}

// Centres the samples on zero, then scales the largest to kPeak. The offset goes first because it
// shifts the peak: 0.5 and -0.25 become 0.375 and -0.375, then 0.891 and -0.891.
void normalise(std::vector<float>& samples) {
    double mean = 0.0;
    for (const float s : samples) mean += s;
    mean /= static_cast<double>(std::max<std::size_t>(samples.size(), 1));
    float peak = 0.0f;
    for (float& s : samples) {
        s -= static_cast<float>(mean);
        peak = std::max(peak, std::abs(s));
    }
    // A silent or constant buffer would otherwise divide by zero.
    if (peak <= 0.0f) return;
    const float gain = kPeak / peak;
    for (float& s : samples) s *= gain;
}

}  // namespace

const std::vector<std::string>& synthRecipes() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const auto& [name, recipe] : recipes()) out.push_back(name);
        return out;
    }();
    return names;
}

bool synthesizeClip(AudioClip& clip, std::string& outError) {
    clip.channels = 1;
    if (clip.sampleRate <= 0) clip.sampleRate = 44100;
    const float rate = static_cast<float>(clip.sampleRate);
    const std::size_t length = static_cast<std::size_t>(std::lround(std::max(clip.length, 0.0f) * rate));
    // Filled with zeros before anything can fail, so an unknown recipe leaves silence of the right
    // length.
    clip.samples.assign(length, 0.0f);
    if (length == 0) {
        outError = "clip '" + clip.name + "' has no length";
        return false;
    }
    const auto it = recipes().find(clip.synth);
    if (it == recipes().end()) {
        outError = "clip '" + clip.name + "': unknown sound recipe '" + clip.synth + "'";
        return false;
    }
    std::vector<float> work(length, 0.0f);
    Voice voice{work, rate, clip.loopable};
    // clip.length is above 0 here, since the rounded sample count was not 0; the loop recipes
    // divide by it.
    it->second(voice, clip, clip.length);
    normalise(work);
    clip.samples = std::move(work);
    return true;
}

}  // namespace engine
