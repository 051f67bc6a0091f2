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

void reportDisplayCutout(std::optional<glm::vec4> insetPixels) {
    // A negative or broken inset is no inset: the platform's numbers are not trusted further.
    if (insetPixels) {
        for (int i = 0; i < 4; ++i) {
            float& inset = (*insetPixels)[i];
            if (!std::isfinite(inset) || inset < 0.0f) inset = 0.0f;
        }
    }
    std::lock_guard lock(cutoutMutex());
    latestCutout() = insetPixels;
}

std::optional<glm::vec4> displayCutout() {
    std::lock_guard lock(cutoutMutex());
    return latestCutout();
}

}  // namespace engine
