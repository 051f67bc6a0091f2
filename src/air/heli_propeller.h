#pragma once
// One rotor of the helicopter (main or tail), on a direct child of the helicopter. It spins the blade
// mesh with the engine ratio, fades the blur disc in with it, and reacts when the blades touch
// something solid: above an engine ratio of 0.3 the strike spins the helicopter about the vertical
// axis, slows its engine when that runs above 75 %, pushes light bodies away and throws sparks (seen
// from a ratio of 0.5). Contacts with trigger volumes never count.
#include <utility>

#include "platform/object/component.h"
#include "platform/object/handle.h"
#include "platform/object/scene_object.h"
#include "platform/registry/enum_names.h"

namespace engine {
class Collider;
struct Collision;
}

namespace game {

class HeliController;

class HeliPropeller : public engine::Component {
public:
    enum class Type { MainRotor = 0, TailRotor = 1 };

    // --- editor-set fields ---
    Type RotorType = Type::MainRotor;               // main: blades spin about local y; tail: about local z
    engine::Ref<engine::SceneObject> HeliBlades;    // the blade mesh that is rotated
    engine::Ref<engine::SceneObject> HitParticles;  // sparks (a particle system)
    engine::Ref<engine::SceneObject> BladesBlur;    // optional blur disc (a renderer)

    // --- state ---
    float _hitForce = 0.0f;                  // pending spin strength of a strike; runs down at 6 per second
    float _heliEngineForceValue = 0.0f;      // the engine ratio at the last physics step
    bool _hit = false;                       // a blade touches a solid collider
    engine::Ref<engine::SceneObject> _heli;  // the helicopter (this object's parent)

    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnCollisionStay(const engine::Collision& collision) override;

private:
    HeliController* heli() const;
    void setSparks(bool playing);
};

}  // namespace game

namespace engine {
template <>
struct EnumNames<game::HeliPropeller::Type> {
    static constexpr const char* kType = "rotor type";
    static constexpr std::pair<game::HeliPropeller::Type, const char*> kNames[] = {{game::HeliPropeller::Type::MainRotor, "MainRotor"},
                                                                                   {game::HeliPropeller::Type::TailRotor, "TailRotor"}};
};
}  // namespace engine
