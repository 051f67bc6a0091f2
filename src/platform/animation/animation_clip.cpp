/*
 * Reads a keyed curve at a given time, without changing it.
 */
#include "animation_clip.h"

namespace engine {

float AnimationCurve::evaluate(float time) const {
    if (keys.empty()) return 0.0f;
    if (time <= keys.front().x) return keys.front().y;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const glm::vec2& a = keys[i - 1];
        const glm::vec2& b = keys[i];
        if (time <= b.x) {
            const float span = b.x - a.x;
            // Keys (0, 1) and (2, 5) read at 0.5 give 1 + 4 * 0.25 = 2.
            return span <= 0.0f ? b.y : a.y + (b.y - a.y) * ((time - a.x) / span);
        }
    }
    return keys.back().y;
}

}  // namespace engine
