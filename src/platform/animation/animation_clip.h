#pragma once
// An animation clip: curves that drive fields of components (or the transform) over time, and events
// that call methods by name at given times, the way the fuel gauge drains its fill and then tells the
// level that the fuel ran out.
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/assets/asset.h"
#include "platform/registry/type_info.h"

namespace engine {

struct AnimationCurve {
    std::string path;       // object below the animated one ("Needle/Tip"); empty: the animated object
    std::string component;  // a registered component type ("Image"), or "Transform"
    // A field ("fillAmount"), one part of a colour or vector field ("color.a", "anchoredPosition.y"),
    // or for "Transform": localPosition, localEulerAngles or localScale with .x, .y or .z.
    std::string property;
    std::vector<glm::vec2> keys;  // (time, value), times ascending; linear between keys, held at the ends

    float evaluate(float time) const;
    // The same, starting the search for `time`'s pair of keys at `segment` (a playing clip's time
    // mostly moves on within one pair) and leaving the pair found there.
    float evaluate(float time, std::size_t& segment) const;
};

// Called on every component of the animated object that has the method.
struct AnimationEvent {
    float time = 0.0f;
    std::string method;
    std::optional<MethodArg> arg;
};

struct AnimationClip : Asset {
    float length = 1.0f;  // seconds
    bool loop = false;
    std::vector<AnimationCurve> curves;
    std::vector<AnimationEvent> events;  // times ascending
};

}  // namespace engine
