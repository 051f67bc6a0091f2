#pragma once
// A UI slider. Its value stays within [minValue, maxValue] (whole numbers if asked); changing it fires
// `onValueChanged`, whose methods read the value back from the slider (an integer method receives it
// rounded, a text method as text).
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/object/handle.h"
#include "platform/registry/enum_names.h"
#include "rect_transform.h"
#include "selectable.h"
#include "ui_binding.h"

namespace engine {

class Registry;
void registerUiComponents(Registry& registry);

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

template <>
struct EnumNames<SliderDirection> {
    static constexpr const char* kType = "slider direction";
    static constexpr std::pair<SliderDirection, const char*> kNames[] = {{SliderDirection::LeftToRight, "leftToRight"},
                                                                         {SliderDirection::RightToLeft, "rightToLeft"},
                                                                         {SliderDirection::BottomToTop, "bottomToTop"},
                                                                         {SliderDirection::TopToBottom, "topToBottom"}};
};

class Slider : public Selectable {
public:
    // Editor-set.
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    UiBinding onValueChanged;
    Ref<RectTransform> fillRect;    // drawn from the start to the value
    Ref<RectTransform> handleRect;  // drawn at the value

    float value() const;
    void setValue(float value);  // fires onValueChanged when the value changes
    void setValueWithoutNotify(float value) { mValue = value; }
    // 0 at minValue, 1 at maxValue.
    float normalizedValue() const;
    void setNormalizedValue(float fraction);
    // The value under a screen point, along the slider's direction (for a finger dragging it).
    float valueAtScreenPoint(const glm::vec2& point, const glm::vec2& screenSize) const;
    // Where on the screen a finger sets `value` (the middle of the track across it); none without a rectangle.
    std::optional<glm::vec2> screenPointAt(float value, const glm::vec2& screenSize) const;
    bool isVertical() const { return direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom; }
    void addListener(std::function<void(float)> listener) { mListeners.push_back(std::move(listener)); }

private:
    friend void registerUiComponents(Registry&);
    float clampValue(float value) const;
    float mValue = 0.0f;
    std::vector<std::function<void(float)>> mListeners;
};

}  // namespace engine
