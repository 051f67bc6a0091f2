/*
 * Draws integers and floats from one shared engine, so every draw advances the same sequence.
 */
#include "random.h"

#include <algorithm>

namespace engine {

int Random::range(int min, int maxExclusive) {
    // An empty range returns `min` without using up a draw.
    if (maxExclusive <= min) return min;
    return std::uniform_int_distribution<int>(min, maxExclusive - 1)(mEngine);
}

float Random::range(float min, float maxInclusive) {
    // std::uniform_real_distribution leaves out its upper end; scaling a closed [0, 1] keeps both.
    const double value = min + (static_cast<double>(maxInclusive) - min) * unit();
    // Bounds may come reversed, while clamp needs them ordered; it also stops float rounding from
    // leaving the range.
    const auto [low, high] = std::minmax(min, maxInclusive);
    return std::clamp(static_cast<float>(value), low, high);
}

float Random::value() { return static_cast<float>(unit()); }

double Random::unit() {
    static_assert(std::mt19937::max() == 0xffffffffu);
    return static_cast<double>(mEngine()) / static_cast<double>(std::mt19937::max());
}

}  // namespace engine
