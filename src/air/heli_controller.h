#pragma once
// The crop-spraying helicopter: one rigid body driven by this component on the helicopter's root.
//
// Flight (heli_controller.cpp) is arcade, not aerodynamic. Every physics step it moves the engine
// force toward targets that follow the throttle slider, adds a climb, hover or descent force, adds
// sideways accelerations for the left and right buttons, blends the body's angular velocity toward
// the tilt inputs with a tilt limit and a return to level, turns pitch and roll into forward and
// sideways forces, and caps the speed and the height. There is no yaw control; a rotor strike spins
// the helicopter through RotateAround. Nothing lifts until take-off, 1 s of game time after the
// throttle was first moved above 0.
//
// Spraying (heli_spraying.cpp): entering the field's marker volume starts the spray; while it runs,
// every field cell the helicopter's colliders touch is switched off and counted; at 90 % the field
// takes its worked look, the objective changes, the spray stops and the final target is switched
// on. Entering the final target clears the level.
//
// Angles: local Euler x is pitch (small positive: nose down), local Euler z is roll (small positive:
// left side down), both in [0, 360). Angular velocity is in world axes, radians per second.
#include <unordered_map>
#include <vector>

#include <glm/vec3.hpp>

#include "fieldwork/tutorial_link.h"
#include "platform/assets/asset.h"
#include "platform/object/component.h"
#include "platform/object/handle.h"
#include "platform/object/scene_object.h"
#include "state/run_flags.h"

namespace engine {
class AudioSource;
class Button;
class Collider;
class Renderer;
class Rigidbody;
class Slider;
struct Collision;
struct Texture;
}

namespace game {

class GameLogic;
class LookAtGuide;

class HeliController : public engine::Component {
public:
    // The field work has been done, in any helicopter level of this run (read by the guide arrow);
    // class-wide, on the runtime's run state.
    bool& fildworkdoneonheli() const;

    engine::Ref<engine::SceneObject> _heliPivot;  // the child "HeliPivot": position and heading only
    float speedMovPar = 0.0f;                     // not read

    // --- spraying and field work ---
    engine::Ref<LookAtGuide> LookAtScript;   // the guide arrow, off while spraying
    engine::Ref<TutorialLink> TutorialCode;  // optional; only its air-tutorial flag is read
    int counterOfProgress = 0;
    engine::Ref<GameLogic> gamemangager;  // the level controller (found at scene start if unset)
    bool IsStarted = false;               // the spray runs and cells are counted
    bool onceTime = false;                // the field work is done
    float PercentageProgress = 0.0f;
    engine::Ref<engine::SceneObject> ThrowEffect;  // the spray effect
    engine::Ref<engine::SceneObject> lastDrive;    // the final target, switched on when the work is done
    engine::Ref<engine::Transform> watereffect;    // optional second spray effect
    engine::Ref<engine::Renderer> filedRender;     // the field surface
    bool fieldindication = false;                  // entered the marker volume
    engine::AssetRef<engine::Texture> CultivatedTexture;
    engine::Ref<engine::Button> StartButton;
    engine::Ref<engine::Button> StopButton;
    // Optional: shown while the spray runs, over SPRAY, so the HUD says so also where the pair is
    // locked and the spray starts by itself over the field.
    engine::Ref<engine::SceneObject> sprayRunning;

    // --- flight ---
    float speedofleftright = 15.0f;       // m/s² of the left and right buttons; scene start sets 15 again
    float upspeed = 0.0f;                 // climb force per unit of engine force
    float downspeed = 0.0f;               // hover acceleration, and the descent force factor
    engine::Ref<engine::Slider> slidval;  // the throttle: only its sign is read
    bool EnableControls = true;
    bool MouseControl = false;
    bool rightPressed = false;
    bool leftPressed = false;
    bool uppressed = false;
    bool downpressed = false;
    bool forwardpressed = false;
    bool backpress = false;
    float MaxHeight = 0.0f;
    float MaxSpeed = 0.0f;
    float MaxAngle = 0.0f;        // tilt limit, degrees
    float _minAngle = 0.0f;       // 360 - MaxAngle
    float MaxEngineForce = 1.0f;  // must be above 0; scene start clamps it
    float CurEngineForce = 0.0f;  // within [0, MaxEngineForce] after each physics step
    float Acceleration = 0.0f;    // tilt-to-move force per degree at rest
    float _curAcceleration = 0.0f;
    float RotationSpeed = 0.0f;  // not read
    float TiltSpeed = 0.0f;      // rad/s per unit of tilt input
    float StabilizationForce = 0.0f;
    std::vector<float> _input = std::vector<float>(4, 0.0f);  // roll right, roll left, pitch forward, pitch back
    bool _anyInput = false;
    bool HeliBladesHitting = false;  // a blade touches a solid collider (set by the rotor)
    glm::vec3 _lastPos{0.0f};
    engine::Ref<engine::Rigidbody> _rigidbody;
    int heliparcount = 0;
    std::vector<engine::Ref<engine::SceneObject>> HeliPar;  // not read
    engine::Ref<engine::AudioSource> plane;                 // the engine sound
    float _angVelocityBoost = 0.0f;                         // not read
    float _forceToTakeOff = 0.0f;
    bool _takeOff = true;  // scene start clears it

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    // The helicopter's colliders enter and leave a volume as one body: the rules below run when the
    // first of them enters an object and when the last leaves it (a clear pays once per entry, and
    // the rotor tip leaving the spray zone does not stop the spray while the booms are still over it).
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    // HUD hold buttons.
    void RightButton_Down() { rightPressed = true; }
    void RightButton_Up() { rightPressed = false; }
    void LeftButton_Down() { leftPressed = true; }
    void LeftButton_Up() { leftPressed = false; }
    void UP_Down() { uppressed = true; }
    void UP_Up() { uppressed = false; }
    void Down_Down() { downpressed = true; }
    void Down_Up() { downpressed = false; }
    void ForwardMovementDown();
    void ForwardMovementUP();
    void BackMovementDown();
    void BackMovementUP();

    // Throttle.
    void ChangingSliderValue();
    void TakeOffVoid();

    // Used by the rotors.
    float GetEngineForceValue() const;
    void RotateAround(float force);
    void EngineSlowDown(float value);

    // Spraying.
    void StartEffectDrop();
    void StopEffectDrop();
    void TurnOnSprayButton();
    void TurnffnSprayButton();
    void delay();
    void FieldWorkDone();

    // What a trigger contact does with the other collider's object (the tests call these directly).
    void enterWith(engine::SceneObject& other);
    void exitWith(engine::SceneObject& other);

private:
    void readTiltInputs();
    void stepEngine(float dt, float height);
    void stepAttitude(float dt);
    void followWithPivot();
    void countCell(engine::SceneObject& cell);
    void setArrowActive(bool active);
    void setSprayEffects(bool on);
    void forgetVanishedContacts();

    // Per object the helicopter touches: how many of its colliders overlap it.
    struct Touch {
        engine::Ref<engine::SceneObject> object;
        int colliders = 0;
    };
    std::unordered_map<const engine::SceneObject*, Touch> mTouching;
};

}  // namespace game
