/*
 * Moves an object along its waypoints by spending a distance budget each frame. Update() walks
 * toward the waypoint at mTarget, advance() picks the next one on arrival, and the loop goes on
 * until the budget is used up or the path is finished. The new position is gathered in a local and
 * written once, and the turn follows from the last heading walked.
 */
#include "path_follower.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "platform/object/transform.h"
#include "platform/runtime/runtime.h"

namespace engine {

void PathFollower::Awake() { mPaused = startPaused; }

void PathFollower::pause() { mPaused = true; }

void PathFollower::resume() { mPaused = false; }

int PathFollower::waypointCount() const { return static_cast<int>(!waypoints.empty() ? waypoints.size() : points.size()); }

// On false, `out` is left as it was: the index is out of range or the transform behind it is gone.
bool PathFollower::waypoint(int index, glm::vec3& out) const {
    if (index < 0 || index >= waypointCount()) return false;
    if (waypoints.empty()) {
        out = points[index];
        return true;
    }
    const Transform* t = waypoints[index].get();
    if (!t) return false;
    out = t->position();
    return true;
}

void PathFollower::advance() {
    const int count = waypointCount();
    // There is no next waypoint to choose. Loop and PingPong keep the same target, so a single
    // moving transform is still followed.
    if (count <= 1) {
        mFinished = loop == PathLoop::Once;
        return;
    }
    switch (loop) {
    case PathLoop::Loop: mTarget = (mTarget + 1) % count; break;
    case PathLoop::PingPong:
        // The direction flips before the step, so an end is not visited twice. With three
        // waypoints, target 2 and direction 1, the step would reach 3, so the direction becomes -1
        // and the target 1.
        if (mTarget + mDirection < 0 || mTarget + mDirection >= count) mDirection = -mDirection;
        mTarget += mDirection;
        break;
    case PathLoop::Once:
        if (mTarget + 1 >= count) {
            mFinished = true;
        } else {
            ++mTarget;
        }
        break;
    }
}

void PathFollower::Update() {
    if (mPaused || mFinished || waypointCount() == 0) return;
    float budget = speed * runtime().time().deltaTime();
    if (budget <= 0.0f) return;
    glm::vec3 position = transform().position();
    glm::vec3 heading(0.0f);
    // Several waypoints may pass in one frame; a missing one is skipped.
    for (int guard = 0; guard <= waypointCount() && budget > 0.0f && !mFinished; ++guard) {
        glm::vec3 goal;
        // A missing waypoint costs no budget, so the guard count is what ends the frame when a
        // looping path has none left.
        if (!waypoint(mTarget, goal)) {
            advance();
            continue;
        }
        const glm::vec3 to = goal - position;
        const float distance = glm::length(to);
        // At the goal already there is no direction to divide out, so the earlier heading stays.
        if (distance > 1e-6f) heading = to / distance;
        if (distance > budget) {
            position += heading * budget;
            budget = 0.0f;
        } else {
            position = goal;
            // With a budget of 0.5 and a goal 0.2 away, 0.3 is left for the next leg.
            budget -= distance;
            advance();
        }
    }
    transform().setPosition(position);

    if (faceDirection && std::abs(heading.x) + std::abs(heading.z) > 1e-6f) {
        const float wanted = glm::degrees(std::atan2(heading.x, heading.z));
        const glm::vec3 euler = transform().eulerAngles();
        float yaw = wanted;
        if (turnSpeed > 0.0f) {
            const float step = turnSpeed * runtime().time().deltaTime();
            // The remainder lies within -180 to 180, which gives the shorter turn: from 350 to 10
            // the difference of -340 becomes 20, and a step of 6 leads to 356.
            const float delta = std::remainder(wanted - euler.y, 360.0f);
            yaw = euler.y + std::clamp(delta, -step, step);
        }
        transform().setEulerAngles({euler.x, yaw, euler.z});
    }
}

}  // namespace engine
