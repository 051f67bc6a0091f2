/*
 * Offers tweens as free functions that keep no state of their own: each finds the TweenRunner on
 * the transform's object and hands the work to it.
 */
#include "tween.h"

#include "platform/object/scene_object.h"
#include "platform/object/transform.h"
#include "tween_runner.h"

namespace engine::tween {

namespace {
// Reusing the runner is what lets a new tween replace the old one; two runners would both write
// the rotation.
TweenRunner& runnerOf(Transform& transform) {
    SceneObject& o = transform.object();
    if (TweenRunner* r = o.getComponent<TweenRunner>()) return *r;
    return o.addComponent<TweenRunner>();
}
}  // namespace

void rotateLocal(Transform& transform, const glm::vec3& eulerDegrees, float seconds) {
    runnerOf(transform).startRotation(quatFromEuler(eulerDegrees), seconds);
}

void lookAt(Transform& transform, const glm::vec3& worldPoint, float seconds) { runnerOf(transform).startLookAt(worldPoint, seconds); }

void cancel(Transform& transform) {
    // Looked up without adding one, so cancelling an object that never had a tween changes
    // nothing.
    if (TweenRunner* r = transform.object().getComponent<TweenRunner>()) r->cancel();
}

bool isRunning(const Transform& transform) {
    const TweenRunner* r = transform.object().getComponent<TweenRunner>();
    return r && r->running();
}

}  // namespace engine::tween
