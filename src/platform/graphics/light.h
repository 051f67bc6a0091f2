#pragma once
// A light: the sun (directional, shining along its object's +z) or a point light.
#include <utility>

#include "platform/core/color.h"
#include "platform/object/component.h"
#include "platform/registry/enum_names.h"

namespace engine {

enum class LightType { Directional, Point };

template <>
struct EnumNames<LightType> {
    static constexpr const char* kType = "light type";
    static constexpr std::pair<LightType, const char*> kNames[] = {{LightType::Directional, "directional"}, {LightType::Point, "point"}};
};

class Light : public Component {
public:
    // Editor-set.
    LightType type = LightType::Directional;
    Color color{1.0f, 0.96f, 0.88f, 1.0f};
    float intensity = 1.0f;
    float range = 10.0f;  // point lights
    bool shadows = true;
};

}  // namespace engine
