/*
 * Each LateUpdate() drops expired points from the front, then adds, moves or refreshes the newest
 * point at the back.
 */
#include "trail_renderer.h"

#include <glm/geometric.hpp>

#include "platform/object/transform.h"
#include "platform/runtime/runtime.h"

namespace engine {

void TrailRenderer::LateUpdate() {
    const double now = runtime().time().gameClock();
    while (!mPoints.empty() && now - mPoints.front().time > time) mPoints.pop_front();
    if (!emitting) {
        // With no points left there is no gap to mark, so the next point starts the ribbon
        // plainly.
        mPaused = !mPoints.empty();
        return;
    }
    const glm::vec3 here = transform().position();
    if (mPaused) {
        mPoints.push_back({here, now, true});
        mPaused = false;
    } else if (mPoints.empty() || glm::distance(mPoints.back().position, here) >= minVertexDistance) {
        if (continuesStraight(here)) {
            mPoints.back().position = here;
            mPoints.back().time = now;
            return;
        }
        mPoints.push_back({here, now});
    } else {
        mPoints.back().time = now;  // standing still keeps the head fresh
    }
}

bool TrailRenderer::continuesStraight(const glm::vec3& here) const {
    // The point before the start of a piece lies across the pause, so a line from it says nothing
    // about this piece.
    if (straightTolerance <= 0.0f || mPoints.size() < 2 || mPoints.back().startsPiece) return false;
    const glm::vec3 from = mPoints[mPoints.size() - 2].position;
    const glm::vec3 chord = here - from;
    const float length2 = glm::dot(chord, chord);
    if (length2 < 1e-8f) return false;
    const glm::vec3 toLast = mPoints.back().position - from;
    const float along = glm::dot(toLast, chord) / length2;
    if (along <= 0.0f || along >= 1.0f) return false;  // it doubled back: a turn, keep it
    // From (0, 0) to (2, 0) with the newest point at (1, 0.05), `along` is 0.5 and the distance
    // 0.05, so a tolerance of 0.1 merges it.
    return glm::distance(from + chord * along, mPoints.back().position) <= straightTolerance;
}

}  // namespace engine
