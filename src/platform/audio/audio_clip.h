#pragma once
// A sound clip. The game's clips are synthesised at start-up from a recipe name and parameters (no
// sound files): the audio backend fills `samples`; headless the clip is only its length.
#include <map>
#include <string>
#include <vector>

#include "platform/assets/asset.h"

namespace engine {

struct AudioClip : Asset {
    float length = 0.0f;                  // seconds
    std::string synth;                    // recipe: "click", "attach", "engine", "music", ...
    std::map<std::string, float> params;  // recipe parameters (frequency, ...), as declared
    bool loopable = false;                // synthesise it to loop without a seam (engine, rotor, music)
    int sampleRate = 44100;
    int channels = 1;
    std::vector<float> samples;  // interleaved, -1..1; filled by the backend
};

}  // namespace engine
