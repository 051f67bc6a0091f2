/*
 * Counts the player's colliders inside the volume, so that onEnter can be called only when the
 * count rises from zero, and `entered` clears when it returns to zero.
 */
#include "tutorial/tutorial_trigger.h"

#include "platform/physics/collider.h"
#include "platform/runtime/runtime.h"

namespace game {

bool TutorialTrigger::isPlayer(const engine::Collider& other) const {
    if (!player) return false;
    for (const engine::SceneObject* o = &other.gameObject(); o; o = o->parent()) {
        if (o == player.get()) return true;
    }
    return false;
}

void TutorialTrigger::OnTriggerEnter(engine::Collider& other) {
    // The player test comes first, so other colliders never change the count.
    if (!isPlayer(other) || ++mInside > 1) return;
    entered = true;
    if (once && fired) return;
    fired = true;
    onEnter.invoke(runtime().log());
}

void TutorialTrigger::OnTriggerExit(engine::Collider& other) {
    if (!isPlayer(other) || mInside == 0) return;
    if (--mInside == 0) entered = false;
}

}  // namespace game
