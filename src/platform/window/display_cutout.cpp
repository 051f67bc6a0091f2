#include "display_cutout.h"

#include <cmath>
#include <mutex>

namespace engine {

namespace {

std::mutex& cutoutMutex() {
    static std::mutex mutex;
    return mutex;
}

std::optional<glm::vec4>& latestCutout() {
    static std::optional<glm::vec4> cutout;
    return cutout;
}

}  // namespace

void reportDisplayCutout(const glm::vec4& insetPixels) {
    // A negative or broken inset is no inset: the platform's numbers are not trusted further.
    glm::vec4 clean;
    for (int i = 0; i < 4; ++i) clean[i] = std::isfinite(insetPixels[i]) && insetPixels[i] > 0.0f ? insetPixels[i] : 0.0f;
    std::lock_guard lock(cutoutMutex());
    latestCutout() = clean;
}

std::optional<glm::vec4> displayCutout() {
    std::lock_guard lock(cutoutMutex());
    return latestCutout();
}

}  // namespace engine
