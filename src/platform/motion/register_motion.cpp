/*
 * Enters the motion components in the registry under their type names, with the mover's editor-set
 * fields and its pause and resume methods.
 */
#include "register_motion.h"

#include "path_follower.h"
#include "platform/registry/registry.h"
#include "tween_runner.h"

namespace engine {

void registerMotionComponents(Registry& registry) {
    // No fields: a copied object starts with no tween running.
    registry.add<TweenRunner>("TweenRunner");
    // Progress along the path (mTarget, mDirection, mFinished) is not listed; startPaused is, and
    // Awake() copies it into mPaused.
    registry.add<PathFollower>("PathFollower")
        .field("waypoints", &PathFollower::waypoints)
        .field("points", &PathFollower::points)
        .field("speed", &PathFollower::speed)
        .field("loop", &PathFollower::loop)
        .field("faceDirection", &PathFollower::faceDirection)
        .field("turnSpeed", &PathFollower::turnSpeed)
        .field("startPaused", &PathFollower::startPaused)
        .method("pause", &PathFollower::pause)
        .method("resume", &PathFollower::resume);
}

}  // namespace engine
