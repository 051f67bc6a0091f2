#pragma once
// The tween package: turn a transform over a duration of game time.
//
//   tween::rotateLocal(arrow, {355, 180, 0}, 0.5f);   // to local Euler angles, the shortest way
//   tween::lookAt(arrow, target.position(), 1.0f);     // turn +z toward a point
//
// A new tween of the same kind on a transform replaces the running one; it starts from wherever the
// transform is. Tweens run in game time (they stand still at time scale 0) while the object is
// active, and ease out: fast at first, gently at the end. A duration of 0 or less sets the rotation
// at once.
#include <glm/vec3.hpp>

namespace engine {

class Transform;

namespace tween {

void rotateLocal(Transform& transform, const glm::vec3& eulerDegrees, float seconds);
void lookAt(Transform& transform, const glm::vec3& worldPoint, float seconds);
// Stops both kinds on the transform where they stand.
void cancel(Transform& transform);
bool isRunning(const Transform& transform);

}  // namespace tween
}  // namespace engine
