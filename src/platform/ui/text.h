#pragma once
// A UI text label. The window rasterises it; headless it is the string the game wrote.
#include <string>
#include <utility>

#include "platform/core/color.h"
#include "platform/object/component.h"
#include "platform/registry/enum_names.h"

namespace engine {

enum class TextAlignment { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

template <>
struct EnumNames<TextAlignment> {
    static constexpr const char* kType = "text alignment";
    static constexpr std::pair<TextAlignment, const char*> kNames[] = {
        {TextAlignment::UpperLeft, "upperLeft"},       {TextAlignment::UpperCenter, "upperCenter"},
        {TextAlignment::UpperRight, "upperRight"},     {TextAlignment::MiddleLeft, "middleLeft"},
        {TextAlignment::MiddleCenter, "middleCenter"}, {TextAlignment::MiddleRight, "middleRight"},
        {TextAlignment::LowerLeft, "lowerLeft"},       {TextAlignment::LowerCenter, "lowerCenter"},
        {TextAlignment::LowerRight, "lowerRight"}};
};

class Text : public Component {
public:
    // Editor-set.
    std::string text;
    int fontSize = 32;  // reference units
    Color color{0.0f, 0.0f, 0.0f, 1.0f};
    TextAlignment alignment = TextAlignment::UpperLeft;
    bool raycastTarget = false;  // labels on buttons leave the pointer to the button
};

}  // namespace engine
