/*
 * Runs the cultivator's job from picking the implement up to setting it down. Trigger contacts
 * drive it: they record which zone the vehicle is in, offer the attach and detach buttons, count
 * worked field cells and switch the working effects at the field's entry and exit. The button
 * handlers act only if the matching zone flag is set. Once the counted cells complete the field,
 * the worked look is applied and the detach zone is opened. Level objects and HUD parts are
 * reached through GameLogic, which Start must find first.
 */
#include "fieldwork/combiner_script.h"

#include <cmath>

#include "fieldwork/field_cells.h"
#include "fieldwork/machine_hud.h"
#include "level/game_logic.h"
#include "level/look_at_guide.h"
#include "platform/core/log.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/graphics/trail_renderer.h"
#include "platform/motion/tween.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collider.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene.h"
#include "platform/store/settings_store.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/vehicles/vehicle_controller.h"
#include "platform/vehicles/vehicle_system.h"
#include "state/run_flags.h"
#include "state/scene_names.h"
#include "state/stored_keys.h"

namespace game {

namespace {

// Contact literals of the cultivator, besides the field-cell model's.
constexpr char kImplementName[] = "cultivatorr";
constexpr char kImplementTag[] = "cultivator";
constexpr char kDetachZoneName[] = "deattachyy";
constexpr char kDetachZoneTag[] = "deattachy";
constexpr char kFieldEntry[] = "enter";
constexpr char kFieldExit[] = "exit";

constexpr float kImplementTurnSeconds = 0.5f;
// The same angle as -5 degrees, written in the 0 to 360 range.
constexpr float kRaisedPoseX = 355.0f;
constexpr float kRotatePoseX = 10.0f;  // the pose `rotate` toggles to first
constexpr float kArrowDelay = 0.3f;
constexpr float kTrailTimeWhenDone = 0.1f;
constexpr int kTutorialDoneInLaterLevels = 4;

// Either the name or the tag is enough, so a scene object needs just one of them set.
bool isLooseImplement(const engine::SceneObject& o) { return o.name() == kImplementName || o.tag() == kImplementTag; }
bool isDetachZone(const engine::SceneObject& o) { return o.name() == kDetachZoneName || o.tag() == kDetachZoneTag; }

// Child `index` of the object's parent, switched on (the field entry and exit are siblings).
void switchOnSibling(engine::SceneObject& object, std::size_t index) {
    if (engine::Transform* parent = object.transform().parent()) {
        if (engine::Transform* sibling = parent->child(index)) sibling->object().setActive(true);
    }
}

}  // namespace

// The milestones live in the run's shared state, not in this object. Index 0 is set on attaching,
// 1 when the field is done and 2 on detaching; Start clears them all.
std::array<bool, 4>& combinerScript::eventbool() const { return runtime().runState().get<CultivatorMilestones>().eventbool; }

void combinerScript::Start() {
    eventbool().fill(false);
    IsMachineAttached = false;
    if (RotationOfmachine) RotationOfmachine->transform().setLocalEulerAngles({startRotationOfMachine, 180.0f, 0.0f});
    gamemangager = gameObject().scene().findComponent<GameLogic>();
    if (!gamemangager) runtime().log().error("combinerScript: the scene has no GameLogic");
    // Has to follow the GameLogic lookup, since the field surface is reached through it.
    keepTrackOnField();
    InAttachTriggerStayBool = false;
    InDEAttachTriggerStayBool = false;
    AllBox.clear();
    // The order matters: setImplementBox treats the last box on the root object as the
    // implement's. Adding another box after it would change which one is switched.
    for (engine::BoxCollider* box : transform().root()->object().getComponents<engine::BoxCollider>()) {
        AllBox.emplace_back(box);
    }
    if (gamemangager && gamemangager->ProgressBar) gamemangager->ProgressBar->setFillAmount(0.0f);

    auto& prefs = *services().prefs;
    const auto level = scenes::levelNumberOf(runtime().activeSceneName());
    // Written before the key is read below, so from level 2 on the arrow shows at once. In level 1
    // with a stored 0 it stays hidden until the delayed call 0.3 s later. A scene name without a
    // level number leaves the key alone.
    if (level && *level > 1) prefs.setInt(keys::kTutorial, kTutorialDoneInLaterLevels);
    if (auto* tutorial = gameObject().scene().findComponent<TutorialLink>()) tutorialCode = tutorial;
    setArrowActive(prefs.getInt(keys::kTutorial) > 0);
    invoke("DelayOFArrowOn", kArrowDelay);
}

void combinerScript::Update() {
    // The implement works the field, not the meadow round it: at the headlands the track pauses.
    if (mWorking && lINEENAblw) lINEENAblw->emitting = onFieldSurface(lINEENAblw->transform().position());
}

// Null when there is no level, no field renderer, or a renderer of another type. Callers then go
// without the field limits instead of failing.
const engine::MeshRenderer* combinerScript::fieldSurface() const {
    return gamemangager ? dynamic_cast<const engine::MeshRenderer*>(gamemangager->fieldMeshRendrer.get()) : nullptr;
}

// The surface is a box (1 across) or a plane (10 across) scaled to the field.
float combinerScript::fieldHalfSize(const engine::MeshRenderer& surface) {
    return surface.primitiveKind() == engine::PrimitiveKind::Plane ? 5.0f : 0.5f;
}

// Tests the point in the surface's own space, so the field's rotation and scale are already
// accounted for; height is ignored. On a box scaled to 40 m across, a point 15 m from the centre
// is at 0.375 and inside, while one 25 m out is at 0.625 and outside. With no known surface every
// point counts as on the field, so the track is not interrupted.
bool combinerScript::onFieldSurface(const glm::vec3& point) const {
    const engine::MeshRenderer* surface = fieldSurface();
    if (!surface) return true;
    const float half = fieldHalfSize(*surface);
    const glm::vec3 local = surface->transform().inverseTransformPoint(point);
    return std::abs(local.x) <= half && std::abs(local.z) <= half;
}

void combinerScript::keepTrackOnField() {
    const engine::MeshRenderer* surface = fieldSurface();
    if (!lINEENAblw || !surface) return;
    // The implement is wider than the point the track follows: along the field's sides it would
    // lay soil over the meadow, so the ribbon is cut at the field's edge.
    lINEENAblw->clipArea = &surface->gameObject();
    // The clip size is in the surface's local units, the same 0.5 or 5 used by onFieldSurface, not
    // in metres.
    lINEENAblw->clipHalfSize = glm::vec2(fieldHalfSize(*surface));
}

void combinerScript::OnTriggerEnter(engine::Collider& other) { enterWith(other.gameObject()); }
void combinerScript::OnTriggerStay(engine::Collider& other) { stayWith(other.gameObject()); }
void combinerScript::OnTriggerExit(engine::Collider& other) { exitWith(other.gameObject()); }

// Entering a zone records that the vehicle is there; the attach and detach buttons themselves are
// shown from stayWith.
void combinerScript::enterWith(engine::SceneObject& other) {
    // The first three tests are independent; after them only the first match of the chain acts.
    if (fieldcells::isFieldCell(other) && IsMachineAttached && !onceTime) countCell(other);
    if (fieldcells::tagOrNameIs(other, fieldcells::kMarker)) {
        setArrowActive(false);
        other.setActive(false);
    }
    if (fieldcells::tagOrNameIs(other, fieldcells::kFinalDestination) && gamemangager) gamemangager->ClearCanvasShow();

    if (isLooseImplement(other)) {
        TempCultivatorColider = &other;
        InAttachTriggerStayBool = true;
    } else if (isDetachZone(other)) {
        InDEAttachTriggerStayBool = true;
    } else if (fieldcells::tagOrNameIs(other, kFieldEntry)) {
        // Without the implement the entry does nothing and stays on, so the vehicle can come back
        // to it after attaching.
        if (IsMachineAttached) enterField(other);
    } else if (fieldcells::tagOrNameIs(other, kFieldExit)) {
        leaveField(other);
    }
}

// Runs for as long as contact lasts, so a button hidden by other code comes back while the vehicle
// is still in the zone. With the implement attached, the attach button is no longer offered.
void combinerScript::stayWith(engine::SceneObject& other) {
    GameLogic* level = gamemangager.get();
    if (isLooseImplement(other)) {
        if (IsMachineAttached) return;
        if (level) hud::showButton(level->attachButton, true);
        TempCultivatorColider = &other;
        InAttachTriggerStayBool = true;
    } else if (isDetachZone(other)) {
        if (level) hud::showButton(level->DEattachButton, true);
    }
}

// Clears the zone flag along with the button, so a late call to the attach or detach handler has
// no effect after driving away.
void combinerScript::exitWith(engine::SceneObject& other) {
    if (isLooseImplement(other)) {
        if (gamemangager) hud::showButton(gamemangager->attachButton, false);
        InAttachTriggerStayBool = false;
    } else if (isDetachZone(other)) {
        InDEAttachTriggerStayBool = false;
        if (gamemangager) hud::showButton(gamemangager->DEattachButton, false);
    } else if (fieldcells::tagOrNameIs(other, fieldcells::kMarker)) {
        setArrowActive(true);
    }
}

// Called only while the implement is attached and the field is unfinished. The completing cell
// runs FieldWorkDone once; setting onceTime then stops enterWith from counting further cells.
void combinerScript::countCell(engine::SceneObject& cell) {
    if (!gamemangager) return;
    PercentageProgress = fieldcells::countCell(cell, counterOfProgress, gamemangager->MultiplyForPercentage);
    fieldcells::showProgress(gamemangager->ProgressBar.get(), PercentageProgress);
    if (!fieldcells::completesField(PercentageProgress, onceTime)) return;
    // Whatever value completed the field, the stored figure and the bar both end at exactly 100.
    PercentageProgress = 100.0f;
    FieldWorkDone();
    onceTime = true;
    fieldcells::showProgress(gamemangager->ProgressBar.get(), 100.0f);
    if (tutorialCode) tutorialCode->filedWorkDoneInTutorial();
}

void combinerScript::enterField(engine::SceneObject& entry) {
    // Kept so that FieldWorkDone can disable this box; the entry may be switched on again later,
    // but its box then no longer triggers.
    BxOfEnter = entry.getComponent<engine::BoxCollider>();
    setArrowActive(false);
    hud::setActive(gamemangager ? gamemangager->FieldIndication : nullptr, false);
    // Entry and exit take turns: entering switches on child 1 of their shared parent and leaving
    // switches on child 0. Reordering those children in the scene would break the alternation.
    switchOnSibling(entry, 1);
    entry.setActive(false);
    rotateImplementTo({ValueOfXRotation, 180.0f, 0.0f});
    if (gamemangager) hud::setActive(gamemangager->LevelProgressCheck, true);
    setWorkingEffects(true);
}

void combinerScript::leaveField(engine::SceneObject& exit) {
    setArrowActive(true);
    switchOnSibling(exit, 0);
    exit.setActive(false);
    rotateImplementTo({kRaisedPoseX, 180.0f, 0.0f});
    setWorkingEffects(false);
}

// mWorking also tells Update whether it may control the ribbon. While it is true, Update overrides
// `emitting` each frame according to the ribbon's position.
void combinerScript::setWorkingEffects(bool on) {
    mWorking = on;
    if (on) {
        for (const auto& effect : Sphere) hud::setActive(effect, true);
        if (lINEENAblw) {
            lINEENAblw->gameObject().setActive(true);
            lINEENAblw->setEnabled(true);
            lINEENAblw->emitting = true;
        }
        if (rs) rs->setEnabled(true);
    } else {
        if (rs) rs->setEnabled(false);
        for (const auto& effect : Sphere) hud::setActive(effect, false);
        // The soil worked so far stays worked: the track stops growing but is still drawn.
        if (lINEENAblw) lINEENAblw->emitting = false;
    }
}

// Swaps the loose implement for the one on the vehicle: the object remembered from the trigger
// goes off and HalObj comes on. Does nothing outside the attach zone. IsMachineAttached is what
// lets later contacts count cells and open the field entry.
void combinerScript::AttachCultivatorFunInCombiner() {
    if (!InAttachTriggerStayBool || !gamemangager) return;
    GameLogic& level = *gamemangager;
    hud::playOnce(level, level.AttachSoundClip);
    eventbool()[0] = true;
    hud::setActive(level.CultivatorToOnOff, false);
    hud::setActive(level.FieldIndication, true);
    setImplementBox(true);
    hud::setActive(level.FadeInFadeOut, true);
    hud::showObjective(level, 1);
    hud::setActive(HalObj, true);
    hud::setActive(TempCultivatorColider, false);
    hud::setActive(level.LevelProgressCheck, true);
    hud::setActive(level.attachButton, false);
    IsMachineAttached = true;
    setArrowActive(true);
    closeTutorialHint();
}

// Works only inside the detach zone. It moves the active vehicle to the level's detach position if
// one is set, takes HalObj off, brings the level's own implement objects back and opens the last
// destination.
void combinerScript::DettahCultivatorFinInCombiner() {
    if (!InDEAttachTriggerStayBool || !gamemangager) return;
    GameLogic& level = *gamemangager;
    if (level.PostionOfTractorDeattach) moveActiveVehicleTo(level.PostionOfTractorDeattach->position());
    hud::playOnce(level, level.DeAttachSoundClip);
    eventbool()[2] = true;
    hud::setActive(level.CultivatorToOnOff, true);
    hud::setActive(level.SceneObjToAttach, true);
    setImplementBox(false);
    hud::setActive(HalObj, false);
    hud::restart(level.FadeInFadeOut);
    hud::setActive(level.LastDes, true);
    hud::showObjective(level, 3);
    if (engine::SceneObject* attachZone = level.SceneObjToAttach.get()) {
        // The object is visible again, but with this box disabled it no longer raises the attach
        // contact through it.
        if (auto* box = attachZone->getComponent<engine::BoxCollider>()) box->setEnabled(false);
        if (engine::Transform* child = attachZone->transform().child(1)) child->object().setActive(false);
    }
    InDEAttachTriggerStayBool = true;
    hud::setActive(level.DEattachButton, false);
    closeTutorialHint();
}

// Reached from countCell when the field is complete. It raises the implement, marks milestone 1,
// gives the field its worked look and switches on the detach zone, which makes the next stage
// possible.
void combinerScript::FieldWorkDone() {
    if (!gamemangager) return;
    GameLogic& level = *gamemangager;
    hud::setActive(level.GoodJob, true);
    startSequence(level.setoffGood());
    hud::playOnce(level, level.EventHapeningclip);
    eventbool()[1] = true;
    if (tutorialCode && tutorialCode->inGroundTutorial()) {
        tutorialCode->showDetachMarker();
        tutorialCode->NowDeattachTrtactorMsg();
    }
    setArrowActive(true);
    fieldcells::applyWorkedLook(level.fieldMeshRendrer.get(), level.CultivatedTexture, fieldcells::kWorkedTiling);
    hud::restart(level.FadeInFadeOut);
    hud::setActive(level.SceneObjToDEAttach, true);
    rotateImplementTo({kRaisedPoseX, 180.0f, 0.0f});
    hud::setActive(level.FieldIndication, false);
    for (const auto& effect : Sphere) hud::setActive(effect, false);
    // Null if the field was never entered through its entry.
    if (BxOfEnter) BxOfEnter->setEnabled(false);
    // Must be cleared, or Update would go on setting the ribbon's emission after the work is over.
    mWorking = false;
    if (lINEENAblw) {
        // The worked look now covers the whole field, so the ribbon is hidden completely, unlike
        // on leaving the field, where it stays drawn.
        lINEENAblw->gameObject().setActive(false);
        lINEENAblw->setEnabled(false);
        lINEENAblw->time = kTrailTimeWhenDone;
    }
    hud::showObjective(level, 2);
}

// Shows the arrow whatever the tutorial key holds, which ends the hiding done in Start.
void combinerScript::DelayOFArrowOn() { setArrowActive(true); }

void combinerScript::AttachSpecificObj() {
    hud::restart(fadeInFadeOut);
    hud::setActive(HalObj, true);
}

void combinerScript::DeAttachSpecificObj() {
    hud::setActive(HalObj, false);
    hud::restart(fadeInFadeOut);
}

// Toggles between two poses: the first call sets 10 degrees, the second returns to the starting
// angle. Each call also puts this object at the world origin with no rotation.
void combinerScript::rotate() {
    isrotate = !isrotate;
    const float x = isrotate ? kRotatePoseX : startRotationOfMachine;
    if (RotationOfmachine) RotationOfmachine->transform().setLocalEulerAngles({x, 180.0f, 0.0f});
    transform().setRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    transform().setPosition(glm::vec3(0.0f));
}

void combinerScript::setArrowActive(bool active) {
    if (ArrowguideScript) ArrowguideScript->gameObject().setActive(active);
}

void combinerScript::setImplementBox(bool enabled) {
    if (!AllBox.empty() && AllBox.back()) AllBox.back()->setEnabled(enabled);
}

// Outside the ground tutorial this leaves the time scale untouched. Inside it, normal speed is
// restored after the hint is hidden, so play resumes once the button has been pressed.
void combinerScript::closeTutorialHint() {
    if (!tutorialCode || !tutorialCode->inGroundTutorial()) return;
    tutorialCode->hideHint();
    runtime().time().setTimeScale(1.0f);
    tutorialCode->CheckITBanner();
}

// Turns over half a second, whereas Start sets the first pose at once.
void combinerScript::rotateImplementTo(const glm::vec3& eulerDegrees) {
    if (RotationOfmachine) engine::tween::rotateLocal(RotationOfmachine->transform(), eulerDegrees, kImplementTurnSeconds);
}

// Changes the position only; the heading stays as it was. With no vehicle system or no active
// vehicle, nothing moves and the caller carries on.
void combinerScript::moveActiveVehicleTo(const glm::vec3& position) {
    engine::VehicleSystem* vehicles = services().vehicles;
    engine::VehicleController* active = vehicles ? vehicles->activeVehicle() : nullptr;
    if (active) active->transform().setPosition(position);
}

}  // namespace game
