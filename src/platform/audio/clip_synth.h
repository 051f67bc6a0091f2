#pragma once
// Makes the game's sound clips at start-up from a recipe name and a few parameters, so the game
// ships no sound files. Recipes (AudioClip::synth):
//   "click"      a short tick for buttons                        frequency (Hz, default 1800)
//   "attach"     two rising notes with a metal clack              frequency (default 220)
//   "detach"     the same falling                                 frequency (default 330)
//   "milestone"  a rising three-note chime                        frequency (default 660)
//   "clear"      a bright fanfare up to the octave, held          frequency (default 523)
//   "fail"       falling notes with a sad wobble                  frequency (default 196)
//   "engine"     a diesel rumble (loop)                           frequency (firing tone, default 55)
//   "rotor"      blade thumps over a turbine whine (loop)          frequency (blade passes per second, 18)
//   "music"      a cheerful loop: bass, chords, arpeggio, drums    tempo (beats per minute, default 110)
// A clip is exactly `length` seconds long (mono, at its sample rate) and peaks at -1 dBFS, never
// clipping. Loopable clips join end to start without a click: their tones make whole cycles over the
// length and their noise is cross-faded across the seam.
#include <string>
#include <vector>

namespace engine {

struct AudioClip;

// Raise it whenever a recipe changes what it makes: clips kept from an older version are then made
// again (clip_cache.h).
constexpr int kClipSynthVersion = 1;

// Fills clip.samples (and sets channels to 1). False, with the reason, for an unknown recipe or a
// clip of no length; the clip then holds silence of its length.
bool synthesizeClip(AudioClip& clip, std::string& outError);
const std::vector<std::string>& synthRecipes();

}  // namespace engine
