/*
 * Keeps a slider's number within its limits and converts between it and screen positions. Reads
 * clamp again, so limits edited later, or a raw number stored without notification, still read
 * back in range. Both screen conversions use the same linear mapping, flipped for the two reversed
 * directions.
 */
#include "slider.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/object/scene_object.h"
#include "platform/runtime/runtime.h"

namespace engine {

float Slider::clampValue(float v) const {
    const float low = std::min(minValue, maxValue);
    const float high = std::max(minValue, maxValue);
    // NaN must be replaced first, since std::clamp would return it unchanged.
    if (std::isnan(v)) v = low;
    v = std::clamp(v, low, high);
    return wholeNumbers ? std::round(v) : v;
}

float Slider::value() const { return clampValue(mValue); }

void Slider::setValue(float v) {
    const float next = clampValue(v);
    // Compares clamped readings: with limits 0 to 1 and a raw 5 stored, setting 1 replaces the 5
    // but notifies nobody.
    if (next == value()) {
        mValue = next;
        return;
    }
    mValue = next;
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(next));
    onValueChanged.invoke(runtime().log(), EventValue{static_cast<int>(std::lround(next)), text});
    // Iterating a copy lets a listener add another without invalidating this loop.
    const auto listeners = mListeners;
    for (const auto& listener : listeners) listener(next);
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0.0f;
    return (value() - minValue) / (maxValue - minValue);
}

void Slider::setNormalizedValue(float fraction) { setValue(minValue + (maxValue - minValue) * fraction); }

float Slider::valueAtScreenPoint(const glm::vec2& point, const glm::vec2& screenSize) const {
    const RectTransform* rt = gameObject().getComponent<RectTransform>();
    if (!rt) return value();
    const ScreenRect rect = rt->screenRect(screenSize);
    const int axis = isVertical() ? 1 : 0;
    if (rect.size[axis] <= 0.0f) return value();
    float fraction = std::clamp((point[axis] - rect.min[axis]) / rect.size[axis], 0.0f, 1.0f);
    // RightToLeft over 0 to 10: a point a quarter in from the left gives 0.75, so 7.5.
    if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom) fraction = 1.0f - fraction;
    return clampValue(minValue + (maxValue - minValue) * fraction);
}

std::optional<glm::vec2> Slider::screenPointAt(float value, const glm::vec2& screenSize) const {
    const RectTransform* rt = gameObject().getComponent<RectTransform>();
    if (!rt) return std::nullopt;
    const ScreenRect rect = rt->screenRect(screenSize);
    const int axis = isVertical() ? 1 : 0;
    const float span = maxValue - minValue;
    // Equal limits would divide by zero, so they map to the start of the track.
    float fraction = span != 0.0f ? std::clamp((clampValue(value) - minValue) / span, 0.0f, 1.0f) : 0.0f;
    if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom) fraction = 1.0f - fraction;
    glm::vec2 point = rect.center();
    point[axis] = rect.min[axis] + rect.size[axis] * fraction;
    return point;
}

}  // namespace engine
