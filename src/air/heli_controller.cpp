// HeliController's flight: scene start, the tilt inputs of each frame, the physics step, the HUD
// buttons, the throttle and what the rotors call. The spraying is in heli_spraying.cpp.
#include "air/heli_controller.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "level/game_logic.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/physics/rigidbody.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene.h"
#include "platform/ui/slider.h"

namespace game {

namespace {

constexpr char kPivotName[] = "HeliPivot";
constexpr float kTakeOffDelay = 1.0f;  // seconds of game time after the throttle goes above 0
constexpr float kSprayLockDelay = 0.1f;
constexpr float kSideAcceleration = 15.0f;
constexpr float kIdleSpoolDown = 0.6f;        // engine force lost every second, always
constexpr float kTakeOffShare = 0.3f;         // of MaxEngineForce: the spool-down while controls are off
constexpr float kSettleShare = 0.9f;          // of MaxEngineForce: where the engine settles
constexpr float kClimbShare = 0.8f;           // of MaxEngineForce per second with the throttle up
constexpr float kFallCompensation = 5000.0f;  // climb force per unit of height lost since the last step
constexpr float kDescentFloor = 2.0f;
constexpr float kDescentCeiling = 1100.0f;
constexpr float kDescentShare = 0.2f;
constexpr float kLevelRate = 0.1f;  // return-to-level rate per degree off level
constexpr float kDriftDamping = 0.2f;
constexpr float kDipRate = 10.0f;  // tilt-to-move factor lost per second rolled near 90 degrees
constexpr float kRecoverRate = 2.0f;
constexpr float kMouseLimit = 2.0f;  // a drag this fast or faster changes no input

float clamp01(float k) { return std::min(1.0f, std::max(0.0f, k)); }

template <class V>
V blended(const V& v, const V& target, float k) {
    return v + (target - v) * clamp01(k);
}

// One mouse axis into a pair of tilt inputs (positive, negative); an entry not written keeps its value.
void readMouseAxis(float x, float& positive, float& negative) {
    if (x > 0.0f && x < kMouseLimit) {
        positive = x;
    } else if (x < 0.0f && x > -kMouseLimit) {
        negative = -x;
    }
    // An exact zero is the only reading that clears an entry.
    if (x == 0.0f) positive = negative = 0.0f;
}

}  // namespace

void HeliController::Start() {
    engine::Log& log = runtime().log();
    IsStarted = false;
    if (engine::Transform* pivot = transform().find(kPivotName)) {
        _heliPivot = &pivot->object();
    } else {
        log.error("HeliController on '" + gameObject().name() + "': no child 'HeliPivot'; the follow pivot stays still");
    }
    _takeOff = false;
    _curAcceleration = Acceleration;
    // Euler angles lie in [0, 360), so a tilt limit needs two bounds: with MaxAngle 30 this is
    // 330, and an angle is within the limit below 30 or above 330.
    _minAngle = 360.0f - MaxAngle;
    _rigidbody = gameObject().getComponent<engine::Rigidbody>();
    if (!_rigidbody) log.error("HeliController on '" + gameObject().name() + "': no Rigidbody; the helicopter cannot fly");
    // Written as a negated comparison so that NaN is caught as well.
    if (!(MaxEngineForce > 0.0f)) {
        // The engine ratio divides by it: a scene value of 0 or below would make every ratio infinite.
        log.error("HeliController on '" + gameObject().name() + "': MaxEngineForce " + std::to_string(MaxEngineForce) +
                  " is not above 0; using 1");
        MaxEngineForce = 1.0f;
    }
    if (!slidval) log.error("HeliController on '" + gameObject().name() + "': no throttle slider; the throttle reads 0");
    if (!ThrowEffect) log.error("HeliController on '" + gameObject().name() + "': no spray effect (ThrowEffect)");
    if (!gamemangager) gamemangager = gameObject().scene().findComponent<GameLogic>();
    if (!gamemangager) log.error("HeliController on '" + gameObject().name() + "': the scene has no GameLogic");
    // Seeds the height that the first physics step compares against, so that step sees no false
    // fall.
    _lastPos = transform().position();

    invoke("delay", kSprayLockDelay);
    speedofleftright = kSideAcceleration;
    heliparcount = static_cast<int>(HeliPar.size());
}

void HeliController::Update() { readTiltInputs(); }

void HeliController::readTiltInputs() {
    if (EnableControls) {
        const engine::Input* input = services().input;
        if (MouseControl) {
            if (input) {
                readMouseAxis(input->getAxis("Mouse X"), _input[0], _input[1]);
                readMouseAxis(input->getAxis("Mouse Y"), _input[2], _input[3]);
            }
        } else {
            // The && binds tighter than the ?:, so a missing input service reads as 0, the same as
            // a key not held.
            auto held = [&](const char* keypad, const char* letter) {
                return input && (input->getKey(keypad) || input->getKey(letter)) ? 1.0f : 0.0f;
            };
            _input[0] = held("keypad6", "l");
            _input[1] = held("keypad4", "j");
            _input[2] = held("keypad8", "i");
            _input[3] = held("keypad2", "k");
        }
        // Taken before the pitch entries are overwritten below, so in key mode it reflects the
        // keys and not the HUD buttons. stepAttitude damps drift while it is false.
        _anyInput = std::any_of(_input.begin(), _input.end(), [](float v) { return v > 0.0f; });
    }
    // Pitch follows the forward and back buttons alone.
    _input[2] = forwardpressed ? 1.0f : 0.0f;
    _input[3] = backpress ? 1.0f : 0.0f;
}

// Contact upkeep comes before the Rigidbody check, so it runs even for a helicopter that cannot
// fly. The engine steps before the attitude, and the height used throughout is the one read at the
// start of the step.
void HeliController::FixedUpdate() {
    forgetVanishedContacts();
    if (!_rigidbody) return;
    const float dt = runtime().time().fixedDeltaTime();
    const float height = transform().position().y;
    stepEngine(dt, height);
    followWithPivot();
    if (_takeOff) stepAttitude(dt);
    // At height 110 with MaxHeight 100 the target velocity is (0, -10, 0), so sideways speed is
    // damped too. This follows stepAttitude because it blends the velocity written there.
    if (height > MaxHeight) {
        // Pulled toward a downward speed equal to the excess height, also before take-off.
        _rigidbody->setVelocity(blended(_rigidbody->velocity(), glm::vec3(0.0f, -(height - MaxHeight), 0.0f), dt));
    }
    // Must stay last: stepEngine measures the fall since the previous step against this value.
    _lastPos = transform().position();
}

// Works on CurEngineForce through a reference. The value may leave its range on the way, and the
// forces use that unclamped value; only the last two lines bring it back into [0, max].
void HeliController::stepEngine(float dt, float height) {
    const float max = MaxEngineForce;
    float& cur = CurEngineForce;
    _forceToTakeOff = kTakeOffShare * max;
    cur -= kIdleSpoolDown * dt;
    if (!EnableControls) {
        cur -= _forceToTakeOff * dt;
    } else {
        // With both or neither of the up and down buttons held, the engine hunts around 90 % of
        // its maximum. For max 100 and a 0.02 s step this moves it by 1.8, which outweighs the 1.6
        // a raised throttle adds, so it comes back down from above 90 even then.
        if (uppressed == downpressed && _takeOff) cur += (cur > kSettleShare * max ? -1.0f : 1.0f) * kSettleShare * max * dt;
        const float s = slidval ? slidval->value() : 0.0f;
        const float mass = _rigidbody->mass;
        if (s > 0.0f) {
            cur += kClimbShare * max * dt;
            if (_takeOff) {
                // Losing 0.01 units of height since the last step adds 50 to the climb force;
                // rising or level flight adds nothing.
                const float fall = height < _lastPos.y ? (_lastPos.y - height) * kFallCompensation : 0.0f;
                _rigidbody->addForce(glm::vec3(0.0f, fall + cur * upspeed, 0.0f));
            }
        } else if (s < 0.0f) {
            // The floor keeps the engine from running down to 0 during a descent, and applies
            // before take-off too. The clamp at the end still caps the result at max.
            cur = std::clamp(cur - max * dt, kDescentFloor, kDescentCeiling);
            if (_takeOff) _rigidbody->addForce(glm::vec3(0.0f, -downspeed * cur * kDescentShare, 0.0f));
        } else if (_takeOff) {
            // Multiplying by the mass makes downspeed an acceleration, so the hover does not
            // depend on how heavy the body is.
            _rigidbody->addForce(glm::vec3(0.0f, downspeed * mass, 0.0f));
        }
    }
    if (cur <= 0.0f) cur = 0.0f;
    if (cur >= max) cur = max;
}

void HeliController::followWithPivot() {
    engine::SceneObject* pivot = _heliPivot.get();
    if (!pivot) return;
    engine::Transform& p = pivot->transform();
    p.setPosition(transform().position());
    // Keep only the heading: (0, q.y, 0, p.w) normalised; over successive steps w settles so that the
    // pivot's heading matches the helicopter's.
    const glm::quat q = transform().rotation();
    // The glm::quat constructor takes w first: this is w from the pivot and y from the helicopter,
    // with x and z dropped.
    const glm::quat heading(p.rotation().w, 0.0f, q.y, 0.0f);
    const float length = glm::length(heading);
    // A quaternion of almost no length cannot be normalised, so the pivot falls back to no
    // rotation.
    p.setRotation(length > 1e-6f ? heading / length : glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

// Angles and axes are sampled once, then w and v are changed as local copies, each blend starting
// from the result of the one before. Reordering the blends therefore changes the motion. Both are
// written back at the end.
void HeliController::stepAttitude(float dt) {
    engine::Rigidbody& body = *_rigidbody;
    const glm::vec3 e = transform().localEulerAngles();
    const glm::vec3 R = transform().right();
    const glm::vec3 F = transform().forward();
    const float A = _curAcceleration;
    glm::vec3 w = body.angularVelocity();
    glm::vec3 v = body.velocity();

    if (EnableControls) {
        if (rightPressed) body.addForce(speedofleftright * R, engine::ForceMode::Acceleration);
        if (leftPressed) body.addForce(speedofleftright * -R, engine::ForceMode::Acceleration);
        // With neither or both side buttons held, spin about the vertical axis fades toward 0. The
        // target repeats w.x and w.z so that only y changes.
        if (rightPressed == leftPressed) w = blended(w, glm::vec3(w.x, 0.0f, w.z), dt * StabilizationForce);
    }

    // Tilt inputs count only inside the limit. An input of 0 still blends toward zero angular
    // velocity, so these lines also damp the spin when nothing is pressed.
    if (e.z < MaxAngle || e.z > _minAngle) {
        w = blended(w, -F * TiltSpeed * _input[0], dt);
        w = blended(w, F * TiltSpeed * _input[1], dt);
    }
    if (e.x < MaxAngle || e.x > _minAngle) {
        w = blended(w, R * TiltSpeed * _input[2], dt);
        w = blended(w, -R * TiltSpeed * _input[3], dt);
    }

    // Rescaling keeps the direction of flight. With MaxSpeed at 0 or more, normalize cannot
    // receive a zero vector here.
    if (glm::length(v) > MaxSpeed) v = glm::normalize(v) * MaxSpeed;

    // Angles above 180 stand for negative tilt: pitch 10 gives a forward force of 10 * A, and
    // pitch 350 gives -(360 - 350) * A, the same force backward. Roll works likewise with the sign
    // reversed.
    body.addRelativeForce(glm::vec3(0.0f, 0.0f, e.x <= 180.0f ? e.x * A : -(360.0f - e.x) * A));
    body.addRelativeForce(glm::vec3(e.z <= 180.0f ? -e.z * A : (360.0f - e.z) * A, 0.0f, 0.0f));

    // On its side the helicopter loses its tilt-to-move force. The recovery below runs in the same
    // step, so the net loss is 10 - 2 = 8 per second, until the factor is no longer above 0.
    if (((e.z > 80.0f && e.z < 100.0f) || (e.z > 260.0f && e.z < 280.0f)) && _curAcceleration > 0.0f) {
        _curAcceleration -= kDipRate * dt;
    }
    if (_curAcceleration < Acceleration) _curAcceleration += kRecoverRate * dt;

    const float stabilisation = StabilizationForce * 0.01f;
    const float kx = TiltSpeed * e.x * stabilisation;
    // Past the limit the matching input blends above are skipped, and the target turns the body
    // back: against the right axis for positive pitch, along it for negative. Roll does the same
    // about the forward axis.
    if (MaxAngle < e.x && e.x < 180.0f) {
        w = blended(w, -R * kx, dt);
    } else if (180.0f < e.x && e.x < _minAngle) {
        w = blended(w, R * kx, dt);
    }
    const float kz = TiltSpeed * e.z * stabilisation;
    if (MaxAngle < e.z && e.z < 180.0f) {
        w = blended(w, -F * kz, dt);
    } else if (180.0f < e.z && e.z < _minAngle) {
        w = blended(w, F * kz, dt);
    }

    // Without roll input the target rate shrinks with the remaining angle: 10 degrees off level
    // asks for 10 * 0.1 = 1 rad/s, and 350 asks for the same rate the other way. Exactly 0 or 180
    // gets no correction.
    if (_input[0] == 0.0f && _input[1] == 0.0f) {
        if (180.0f < e.z && e.z < 360.0f) {
            w = blended(w, F * (360.0f - e.z) * kLevelRate, dt);
        } else if (0.0f < e.z && e.z < 180.0f) {
            w = blended(w, -F * e.z * kLevelRate, dt);
        }
    }
    if (_input[2] == 0.0f && _input[3] == 0.0f) {
        if (180.0f < e.x && e.x < 360.0f) {
            w = blended(w, R * (360.0f - e.x) * kLevelRate, dt);
        } else if (0.0f < e.x && e.x < 180.0f) {
            w = blended(w, -R * e.x * kLevelRate, dt);
        }
    }

    // At 0.2 per second, a 0.02 s step removes 0.4 % of the velocity on every axis, vertical
    // included.
    if (!_anyInput) v = blended(v, glm::vec3(0.0f), dt * kDriftDamping);

    body.setAngularVelocity(w);
    body.setVelocity(v);
}

// The flag makes the press last, since each Update rebuilds the input from it. Writing the input
// here as well lets a physics step that runs before the next Update see the press.
void HeliController::ForwardMovementDown() {
    forwardpressed = true;
    _input[2] = 1.0f;
}
void HeliController::ForwardMovementUP() {
    forwardpressed = false;
    _input[2] = 0.0f;
}
void HeliController::BackMovementDown() {
    backpress = true;
    _input[3] = 1.0f;
}
void HeliController::BackMovementUP() {
    backpress = false;
    _input[3] = 0.0f;
}

void HeliController::ChangingSliderValue() {
    // Every move above 0 schedules another take-off; repeats are harmless.
    if (slidval && slidval->value() > 0.0f) invoke("TakeOffVoid", kTakeOffDelay);
}

void HeliController::TakeOffVoid() {
    _takeOff = true;
    if (plane) plane->play();
}

// The guard covers a call made before Start has replaced a MaxEngineForce of 0 or below.
float HeliController::GetEngineForceValue() const { return MaxEngineForce > 0.0f ? CurEngineForce / MaxEngineForce : 0.0f; }

// Blends only the vertical spin, toward a rate scaled by the engine: at half engine force, a force
// of 4 gives a target of -2 rad/s. A stopped engine causes no spin.
void HeliController::RotateAround(float force) {
    if (!_rigidbody || CurEngineForce <= 0.0f) return;
    const float dt = runtime().time().fixedDeltaTime();
    const glm::vec3 w = _rigidbody->angularVelocity();
    _rigidbody->setAngularVelocity(blended(w, glm::vec3(w.x, -GetEngineForceValue() * force, w.z), dt));
}

// Acts only above three quarters of the maximum. With max 100, value 2 and a 0.02 s step, one call
// takes off 4, so 76 drops to 72 and further calls do nothing.
void HeliController::EngineSlowDown(float value) {
    if (CurEngineForce > 0.75f * MaxEngineForce) CurEngineForce -= runtime().time().fixedDeltaTime() * MaxEngineForce * value;
}

}  // namespace game
