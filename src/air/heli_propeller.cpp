/*
 * Drives one rotor from two sides: the physics step reads the engine ratio and animates blades and
 * blur, while the contact callbacks turn touches into strike state. The callbacks judge a touch by
 * the ratio cached in the last FixedUpdate and leave their result in _hitForce and _hit, which the
 * next step passes on to HeliController. Start must have stored the parent first; without a
 * controller there, the step returns before it does anything.
 */
#include "air/heli_propeller.h"

#include <glm/vec3.hpp>

#include "air/heli_controller.h"
#include "platform/core/log.h"
#include "platform/graphics/material.h"
#include "platform/graphics/particle_system.h"
#include "platform/graphics/renderer.h"
#include "platform/object/scene_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigidbody.h"
#include "platform/runtime/runtime.h"

namespace game {

namespace {

constexpr float kStrikeRatio = 0.3f;  // engine ratio above which a touch is a strike
constexpr float kSparksRatio = 0.5f;  // below it the sparks stop within the same contact
constexpr float kSpinRunDown = 6.0f;  // spin strength lost per second
constexpr float kStaticSpin = 10.0f;  // spin strength of a strike on something without a body
constexpr float kLightMass = 10.0f;   // lighter bodies set the spin strength to their mass
constexpr float kEngineSlowDown = 0.6f;
constexpr float kPush = 100.0f;              // force on a struck body per unit of engine ratio
constexpr float kDegreesPerSecond = 600.0f;  // blade spin at full engine
constexpr float kBlurOffset = 0.2f;

}  // namespace

void HeliPropeller::Start() {
    engine::Transform* parent = transform().parent();
    _heli = parent ? &parent->object() : nullptr;
    if (!heli()) {
        runtime().log().error("HeliPropeller on '" + gameObject().name() +
                              "': not a direct child of a helicopter (HeliController); the rotor stays still");
    }
    if (!HeliBlades) runtime().log().error("HeliPropeller on '" + gameObject().name() + "': no blades (HeliBlades)");
    if (!HitParticles || !HitParticles->getComponent<engine::ParticleSystem>()) {
        runtime().log().error("HeliPropeller on '" + gameObject().name() + "': no spark effect (HitParticles)");
    }
}

// Looked up on each call, since _heli holds the parent object and not its controller; a missing
// parent and a parent without HeliController both give null, which the callers test.
HeliController* HeliPropeller::heli() const { return _heli ? _heli->getComponent<HeliController>() : nullptr; }

void HeliPropeller::setSparks(bool playing) {
    engine::ParticleSystem* sparks = HitParticles ? HitParticles->getComponent<engine::ParticleSystem>() : nullptr;
    if (!sparks) return;
    if (playing) {
        sparks->play();
    } else {
        sparks->stop();
    }
}

void HeliPropeller::FixedUpdate() {
    HeliController* helicopter = heli();
    if (!helicopter) return;
    const float dt = runtime().time().fixedDeltaTime();
    const float r = helicopter->GetEngineForceValue();
    _heliEngineForceValue = r;
    // Contact with a collider that has no body keeps resetting the strength to 10; once that ends
    // it lasts about 1.67 s. The last subtraction may go slightly below zero, which this test
    // treats as spent.
    if (_hitForce > 0.0f) {
        helicopter->RotateAround(_hitForce);
        _hitForce -= kSpinRunDown * dt;
    }
    if (_hit) helicopter->EngineSlowDown(kEngineSlowDown);
    if (HeliBlades) {
        const glm::vec3 axis = RotorType == Type::MainRotor ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, 1);
        // At full engine and a step of 0.02 s this turns the blades by 1 * 600 * 0.02 = 12
        // degrees.
        HeliBlades->transform().rotate(axis, r * kDegreesPerSecond * dt, engine::Space::Self);
    }
    if (BladesBlur) {
        // Not clamped: below a ratio of 0.2 the alpha is negative and the disc is invisible.
        if (auto* blur = BladesBlur->getComponent<engine::Renderer>()) blur->material().color = {1.0f, 1.0f, 1.0f, r - kBlurOffset};
    }
}

void HeliPropeller::OnTriggerEnter(engine::Collider& other) {
    if (other.isTrigger || _heliEngineForceValue <= kStrikeRatio) return;
    if (HeliController* helicopter = heli()) helicopter->HeliBladesHitting = true;
}

void HeliPropeller::OnTriggerStay(engine::Collider& other) {
    if (other.isTrigger) return;
    const float r = _heliEngineForceValue;
    if (r > kStrikeRatio) {
        // Stays set when the ratio later drops to 0.3 or below; the engine is slowed until
        // OnTriggerExit clears it.
        _hit = true;
        setSparks(true);
        engine::Rigidbody* body = other.attachedRigidbody();
        if (!body) {
            _hitForce = kStaticSpin;
        } else if (body->mass < kLightMass) {
            _hitForce = body->mass;
        }
        if (body) {
            // At a ratio of 0.5 the body gets 50 against the rotor's right axis and 50 straight
            // up, again on every call.
            body->addForce(-kPush * r * transform().right());
            body->addForce(glm::vec3(0.0f, kPush * r, 0.0f));
        }
    }
    if (r < kSparksRatio) setSparks(false);
}

void HeliPropeller::OnTriggerExit(engine::Collider& other) {
    if (other.isTrigger) return;
    if (HeliController* helicopter = heli()) helicopter->HeliBladesHitting = false;
    // _hitForce is not cleared here, so the spin fades out after the blades come free.
    _hit = false;
    setSparks(false);
}

void HeliPropeller::OnCollisionStay(const engine::Collision& collision) {
    if (HitParticles && collision.contactCount() > 0) HitParticles->transform().setPosition(collision.contact(0).point);
}

}  // namespace game
