/*
 * Runs a controller's states one at a time through a single clip playback. Enabling, a new
 * controller, play and a finished clip all lead to enter, which sets the state, its speed and its
 * clip and wakes the update hook. Update advances the clip and follows `next` when it ends.
 */
#include "animator.h"

#include "animator_controller.h"
#include "platform/core/log.h"
#include "platform/object/scene_object.h"
#include "platform/runtime/runtime.h"

namespace engine {

void Animator::setController(AssetRef<AnimatorController> controller) {
    mController = std::move(controller);
    mState.clear();
    mPlayback.stop();
    if (isActiveAndEnabled()) OnEnable();
}

void Animator::OnEnable() {
    const AnimatorState* start = mController ? mController->defaultState() : nullptr;
    if (start) enter(start->name);
}

void Animator::play(const std::string& state) {
    if (!mController || !mController->find(state)) {
        runtime().log().error("Animator on '" + gameObject().path() + "' has no state '" + state + "'");
        return;
    }
    enter(state);
}

// `state` must be in the controller: the lookup's result is used unchecked, so callers make sure
// of the name first.
void Animator::enter(const std::string& state) {
    const AnimatorState* s = mController->find(state);
    mState = s->name;
    mStateSpeed = s->speed;
    mPlayback.start(s->clip);
    setFrameHookSuspended(kUpdateHook, false);
}

void Animator::Update() {
    if (!mPlayback.isPlaying()) {
        // Out of the frame's walk until a state starts: a field's cut plants keep theirs for good.
        setFrameHookSuspended(kUpdateHook, true);
        return;
    }
    const GameTime& time = runtime().time();
    const float delta = unscaledTime ? time.unscaledDeltaTime() : time.deltaTime();
    // A copy, since an event fired inside advance may call play and change mState; the comparison
    // below then keeps the old state's `next` from overriding that choice.
    const std::string state = mState;
    const bool ended = mPlayback.advance(delta * speed * mStateSpeed, gameObject(), runtime().log());
    if (!ended || mState != state || !mController) return;
    if (const AnimatorState* s = mController->find(state); s && !s->next.empty()) {
        if (mController->find(s->next)) {
            enter(s->next);
        } else {
            runtime().log().error("Animator on '" + gameObject().path() + "': state '" + state + "' leads to unknown '" + s->next + "'");
        }
    }
}

}  // namespace engine
