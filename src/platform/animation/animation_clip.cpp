#include "animation_clip.h"

namespace engine {

float AnimationCurve::evaluate(float time) const {
    std::size_t segment = 1;
    return evaluate(time, segment);
}

float AnimationCurve::evaluate(float time, std::size_t& segment) const {
    if (keys.empty()) return 0.0f;
    if (time <= keys.front().x) return keys.front().y;
    // The pair is the first key at or after `time`: the search may start at `segment` only when the
    // key before it is already behind `time`.
    if (segment < 1 || segment >= keys.size() || !(keys[segment - 1].x < time)) segment = 1;
    for (std::size_t& i = segment; i < keys.size(); ++i) {
        const glm::vec2& a = keys[i - 1];
        const glm::vec2& b = keys[i];
        if (time <= b.x) {
            const float span = b.x - a.x;
            return span <= 0.0f ? b.y : a.y + (b.y - a.y) * ((time - a.x) / span);
        }
    }
    return keys.back().y;
}

}  // namespace engine
