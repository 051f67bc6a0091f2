/*
 * Sorts the vehicle's contacts by the other object's tag: trigger contacts can collect a pickup or
 * stop the vehicle, solid contacts can only stop it. A pickup leaves its effect first and is then
 * destroyed, and a stop is lasting, since nothing here undoes it.
 */
#include "level/load_restart.h"

#include "platform/physics/box_collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/scene.h"

namespace game {

namespace {

// Contact literals, compared with the other object's tag.
constexpr char kFinishPoint[] = "Finish_Point";
constexpr char kCoin[] = "coins";
constexpr char kFuel[] = "fUEL";
constexpr char kCheckPoint[] = "CheckPoint";
constexpr char kBarrier[] = "Barrier";

}  // namespace

void LoadRestart::OnTriggerEnter(engine::Collider& other) {
    engine::SceneObject& object = other.gameObject();
    if (object.compareTag(kFinishPoint)) stopDead();
    if (object.compareTag(kCoin) || object.compareTag(kFuel) || object.compareTag(kCheckPoint)) pickUp(object);
}

void LoadRestart::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.gameObject().compareTag(kBarrier)) stopDead();
}

// The vehicle stays where it is: its box no longer collides and its body cannot move.
void LoadRestart::stopDead() {
    if (auto* box = gameObject().getComponent<engine::BoxCollider>()) box->setEnabled(false);
    if (auto* body = gameObject().getComponent<engine::Rigidbody>()) {
        // Adding with | keeps constraints that were already set; rotation is not frozen here.
        body->setConstraints(body->constraints | engine::RigidbodyConstraints::FreezePosition);
    }
}

void LoadRestart::pickUp(engine::SceneObject& pickup) {
    if (engine::SceneObject* effect = EffectPArticle.get()) {
        // The copy takes its position from the pickup, so this has to come before the destroy, and
        // its rotation from the template.
        engine::SceneObject& copy = effect->scene().instantiate(*effect, pickup.transform().position(), effect->transform().rotation());
        EffectPArticleTemp = &copy;
        effect->setActive(true);
    }
    pickup.scene().destroy(pickup);
}

}  // namespace game
