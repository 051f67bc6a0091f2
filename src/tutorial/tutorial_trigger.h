#pragma once
// A trigger volume that calls bound methods when the player's vehicle first enters it: the way a
// scene ties a tutorial hint to a place (the air tutorial's spray hint over the field).
//
// Only colliders of `player` (the vehicle's root object, or anything below it) count, and with
// `once` the calls are made at the first entry only; a vehicle with several colliders enters once.
#include "platform/object/component.h"
#include "platform/object/handle.h"
#include "platform/object/scene_object.h"
#include "platform/ui/ui_binding.h"

namespace engine {
class Collider;
}

namespace game {

class TutorialTrigger : public engine::Component {
public:
    // --- editor-set fields ---
    engine::Ref<engine::SceneObject> player;
    engine::UiBinding onEnter;
    bool once = true;

    // --- state ---
    bool entered = false;  // the player is inside
    bool fired = false;    // onEnter has been called

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    bool isPlayer(const engine::Collider& other) const;
    int mInside = 0;  // the player's colliders inside
};

}  // namespace game
