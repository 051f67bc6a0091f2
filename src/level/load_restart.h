#pragma once
// On the player's vehicle: collects coin, fuel and checkpoint pickups with a particle effect, and
// stops the vehicle dead at the finish point or when it hits a barrier. Pickups are visual only:
// nothing is paid or refilled.
#include "platform/object/component.h"
#include "platform/object/handle.h"
#include "platform/object/scene_object.h"

namespace game {

class LoadRestart : public engine::Component {
public:
    // --- editor-set fields ---
    engine::Ref<engine::SceneObject> EffectPArticle;  // the pickup effect template

    // --- state ---
    engine::Ref<engine::SceneObject> EffectPArticleTemp;  // the copy made for the last pickup

    void OnTriggerEnter(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    void stopDead();
    void pickUp(engine::SceneObject& pickup);
};

}  // namespace game
