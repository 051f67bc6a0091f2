#pragma once
// The cultivator logic on a ground vehicle (tractor or combine) that carries a working implement.
//
// It notices the loose implement and the detach zone by contact, attaches and detaches the implement
// when the player presses the HUD buttons (through the level controller), lowers the implement and
// starts its working effects on entering the field and raises it on leaving, counts the field cells
// the implement works, runs the field-done sequence and clears the level at the final destination.
// Its class-wide milestone flags tell the guide arrow when it may lead on past a stop.
//
// Course of a level: not attached -> attached -> working in the field <-> outside -> field done (90 %)
// -> detached -> cleared at the final destination. Nothing orders the last two: entering "lastdrive"
// clears the level whenever it happens.
#include <array>
#include <vector>

#include <glm/vec3.hpp>

#include "fieldwork/tutorial_link.h"
#include "platform/object/component.h"
#include "platform/object/handle.h"
#include "platform/object/scene_object.h"

namespace engine {
class BoxCollider;
class Collider;
class MeshRenderer;
class TrailRenderer;
}

namespace game {

class GameLogic;
class LookAtGuide;

class combinerScript : public engine::Component {
public:
    // The class-wide milestone flags (CultivatorMilestones in state/run_flags.h), on the run state.
    std::array<bool, 4>& eventbool() const;

    // --- editor-set fields ---
    engine::Ref<TutorialLink> tutorialCode;     // replaced at scene start by the scene's tutorial, if any
    engine::Ref<LookAtGuide> ArrowguideScript;  // the guide arrow, switched on and off here
    float startRotationOfMachine = 0.0f;        // x angle of the implement's resting pose
    float ValueOfXRotation = 0.0f;              // x angle of its lowered, working pose
    engine::Ref<engine::SceneObject> HalObj;    // the implement as mounted on the vehicle
    engine::Ref<engine::SceneObject> fadeInFadeOut;
    engine::Ref<engine::SceneObject> RotationOfmachine;    // the implement's pivot
    engine::Ref<engine::Component> rs;                     // a rotation (the object's first component), on while working
    std::vector<engine::Ref<engine::SceneObject>> Sphere;  // working effects
    engine::Ref<engine::TrailRenderer> lINEENAblw;         // the track left in the field

    // --- state ---
    std::vector<engine::Ref<engine::BoxCollider>> AllBox;  // the vehicle root's boxes; the last is the implement's
    bool IsMachineAttached = false;
    bool onceTime = false;  // the field is done
    int counterOfProgress = 0;
    float PercentageProgress = 0.0f;
    engine::Ref<GameLogic> gamemangager;
    bool InAttachTriggerStayBool = false;    // at the loose implement: gates attach
    bool InDEAttachTriggerStayBool = false;  // in the detach zone: gates detach
    engine::Ref<engine::SceneObject> TempCultivatorColider;
    engine::Ref<engine::BoxCollider> BxOfEnter;  // the field entry's collider last used
    bool isrotate = false;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    void AttachCultivatorFunInCombiner();
    void DettahCultivatorFinInCombiner();
    void FieldWorkDone();
    void DelayOFArrowOn();
    void AttachSpecificObj();
    void DeAttachSpecificObj();
    void rotate();

private:
    // What each contact does with the other collider's object.
    void enterWith(engine::SceneObject& other);
    void stayWith(engine::SceneObject& other);
    void exitWith(engine::SceneObject& other);
    void countCell(engine::SceneObject& cell);
    void enterField(engine::SceneObject& entry);
    void leaveField(engine::SceneObject& exit);
    void setArrowActive(bool active);
    void rotateImplementTo(const glm::vec3& eulerDegrees);
    void moveActiveVehicleTo(const glm::vec3& position);
    void setWorkingEffects(bool on);
    void setImplementBox(bool enabled);
    void closeTutorialHint();
    const engine::MeshRenderer* fieldSurface() const;
    static float fieldHalfSize(const engine::MeshRenderer& surface);
    bool onFieldSurface(const glm::vec3& point) const;
    void keepTrackOnField();

    bool mWorking = false;  // the implement is down in the field: its track grows while over the field
};

}  // namespace game
