#pragma once
// A small state machine for animators: named states, each playing a clip; a state whose clip ends
// (it does not loop) moves on to its `next` state, if it names one. The first state is the default.
#include <string>
#include <vector>

#include "platform/assets/asset.h"

namespace engine {

struct AnimationClip;

struct AnimatorState {
    std::string name;
    AssetRef<AnimationClip> clip;
    float speed = 1.0f;
    std::string next;
};

struct AnimatorController : Asset {
    std::vector<AnimatorState> states;

    const AnimatorState* find(const std::string& stateName) const {
        for (const AnimatorState& s : states) {
            if (s.name == stateName) return &s;
        }
        return nullptr;
    }
    const AnimatorState* defaultState() const { return states.empty() ? nullptr : &states.front(); }
};

}  // namespace engine
