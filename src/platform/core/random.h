#pragma once
// The shared random generator the game draws from (cloud templates, particle sizes, animal clips).
// Seedable, so a headless run with a fixed seed repeats exactly.
#include <random>

namespace engine {

class Random {
public:
    explicit Random(unsigned seed = std::mt19937::default_seed) : mEngine(seed) {}

    void seed(unsigned seed) { mEngine.seed(seed); }

    // An integer in [min, maxExclusive); min when the range is empty (maxExclusive <= min).
    int range(int min, int maxExclusive);
    // A float between min and maxInclusive, both bounds included (either order).
    float range(float min, float maxInclusive);
    // A float in [0, 1], both ends included.
    float value();

private:
    double unit();  // [0, 1] inclusive, at the generator's full 32-bit resolution
    std::mt19937 mEngine;
};

}  // namespace engine
