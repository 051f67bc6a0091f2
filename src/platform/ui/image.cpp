/*
 * Forces a number into 0..1 and turns NaN into 0, since std::clamp would hand NaN back unchanged.
 */
#include "image.h"

#include <algorithm>
#include <cmath>

namespace engine {

float UnitInterval::clamp(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }

}  // namespace engine
