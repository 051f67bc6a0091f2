#include "trail_renderer.h"

#include <glm/geometric.hpp>

#include "platform/object/transform.h"
#include "platform/runtime/runtime.h"

namespace engine {

void TrailRenderer::LateUpdate() {
    const double now = runtime().time().gameClock();
    while (!mPoints.empty() && now - mPoints.front().time > time) mPoints.pop_front();
    if (!emitting) {
        mPaused = !mPoints.empty();
        return;
    }
    const glm::vec3 here = transform().position();
    if (mPaused) {
        mPoints.push_back({here, now, true});
        mPaused = false;
    } else if (mPoints.empty() || glm::distance(mPoints.back().position, here) >= minVertexDistance) {
        mPoints.push_back({here, now});
    } else {
        mPoints.back().time = now;  // standing still keeps the head fresh
    }
}

}  // namespace engine
