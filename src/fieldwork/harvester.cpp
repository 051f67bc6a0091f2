/*
 * Contacts drive the harvest: enterWith and exitWith sort each touched object by tag or name, and
 * a crop plant goes to cutPlant, which counts it and calls harvestDone at the threshold.
 * harvestDone sets onceTime, which StartDropiing needs together with InTiggerOfDropSeed before it
 * unloads. StartDropiing freezes the vehicle and schedules StopDropiing, which undoes the freeze
 * and brings the HUD back. Missing scene references are mostly skipped, so a sparsely wired level
 * still moves through these stages.
 */
#include "fieldwork/harvester.h"

#include "fieldwork/field_cells.h"
#include "fieldwork/machine_hud.h"
#include "level/game_logic.h"
#include "platform/animation/animator.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene.h"
#include "platform/ui/image.h"
#include "state/run_flags.h"

namespace game {

namespace {

constexpr char kCropTag[] = "Corn";                 // tag only
constexpr char kFieldGroundName[] = "Filedzameen";  // name only
constexpr char kTruckZone[] = "Truckotruck";        // tag or name
constexpr int kPlantsPerBale = 80;
constexpr float kUnloadSeconds = 5.0f;

void restartAnimator(engine::Animator* animator) {
    if (!animator) return;
    animator->setEnabled(false);
    animator->setEnabled(true);
}

}  // namespace

// Returns a reference into the run state, so a write here is seen by whoever else reads
// HarvesterMilestones.
std::array<bool, 3>& HarvesterTest::eventbool() const { return runtime().runState().get<HarvesterMilestones>().eventbool; }

// The milestones live outside this component, so they are cleared here; otherwise values from
// before this start would still count as reached.
void HarvesterTest::Start() {
    InTiggerOfDropSeed = false;
    eventbool().fill(false);
}

void HarvesterTest::OnTriggerEnter(engine::Collider& other) { enterWith(other.gameObject()); }
void HarvesterTest::OnTriggerExit(engine::Collider& other) { exitWith(other.gameObject()); }

void HarvesterTest::enterWith(engine::SceneObject& other) {
    // Each test runs on its own, in this order.
    if (other.name() == kFieldGroundName) {
        hud::setActive(GuideArrow, false);
        restartAnimator(animRotate.get());
    }
    if (other.tag() == kCropTag) cutPlant(other);
    if (fieldcells::tagOrNameIs(other, fieldcells::kMarker)) setMarkerShown(other, false);
    if (fieldcells::tagOrNameIs(other, fieldcells::kFinalDestination) && gamemangager) gamemangager->ClearCanvasShow();
    if (fieldcells::tagOrNameIs(other, kTruckZone)) InTiggerOfDropSeed = true;
}

void HarvesterTest::exitWith(engine::SceneObject& other) {
    if (fieldcells::tagOrNameIs(other, kTruckZone)) InTiggerOfDropSeed = false;
    if (other.name() == kFieldGroundName && animRotate) animRotate->setEnabled(false);
    // Once the harvest is done, leaving the marker neither shows it again nor switches the arrow
    // on.
    if (fieldcells::tagOrNameIs(other, fieldcells::kMarker) && !onceTime) {
        setMarkerShown(other, true);
        hud::setActive(GuideArrow, true);
    }
}

void HarvesterTest::cutPlant(engine::SceneObject& plant) {
    ++Count;
    if (auto* animation = plant.getComponent<engine::Animator>()) animation->setEnabled(true);
    // The 80th plant drops a bale and Count returns to 0, so plant 81 makes it 1. The reset also
    // happens when the template or position is missing, which skips just the bale.
    if (Count >= kPlantsPerBale) {
        if (blockOfGrass && PositionOfGrassPack) {
            gameObject().scene().instantiate(*blockOfGrass, PositionOfGrassPack->position(), transform().rotation());
        }
        Count = 0;
    }
    ++Count2;
    PercentageProgress = fieldcells::cropPercentage(Count2);
    if (gamemangager && gamemangager->ProgressBar) {
        gamemangager->ProgressBar->setFillAmount(fieldcells::cropBarFill(PercentageProgress));
    }
    // With a threshold of 50 and 0.085 per plant, plant 588 gives 49.98 and plant 589 gives
    // 50.065, which ends the harvest. Later plants still add to both counts and the bar, but
    // onceTime keeps harvestDone from running again.
    if (PercentageOnLevelComp <= PercentageProgress && !onceTime) harvestDone();
}

void HarvesterTest::harvestDone() {
    GameLogic* level = gamemangager.get();
    if (level) hud::playOnce(*level, level->EventHapeningclip);
    eventbool()[0] = true;
    hud::setActive(GuideArrow, true);
    if (level) hud::restart(level->FadeInFadeOut);
    hud::setActive(DropButton, true);
    if (level) hud::showObjective(*level, 1);
    // With an empty crop list the destination is left as it is here, and StopDropiing shows it
    // after unloading.
    if (!TotalCropsAll.empty()) {
        for (const auto& crop : TotalCropsAll) hud::setActive(crop, false);
        hud::setActive(LastDrive, true);
    }
    onceTime = true;
}

// Switches just the mesh, not the object, so the marker's trigger stays active and its exit
// contact can still bring the mesh back.
void HarvesterTest::setMarkerShown(engine::SceneObject& marker, bool shown) {
    if (auto* mesh = marker.getComponent<engine::MeshRenderer>()) mesh->setEnabled(shown);
}

void HarvesterTest::StartDropiing() {
    if (!(InTiggerOfDropSeed && onceTime)) {
        if (gamemangager) hud::showObjective(*gamemangager, 2);  // drive to the truck first
        return;
    }
    // One unloading at a time: the button goes with the HUD, wherever the scene keeps it, so it
    // cannot schedule a second stop while the grain pours.
    if (isInvoking("StopDropiing")) return;
    eventbool()[1] = true;
    hud::setActive(DropButton, false);
    hud::setActive(MainCanvasOfGame, false);
    hud::setActive(DropingSeedEffect, true);
    // Holds the position but leaves rotation free. The body sits on the hierarchy's root, so the
    // whole vehicle stops.
    if (engine::Rigidbody* body = rootBody()) body->setConstraints(engine::RigidbodyConstraints::FreezePosition);
    // The string must match the method name registered in register_fieldwork.cpp, and the
    // isInvoking test above relies on the same string.
    invoke("StopDropiing", kUnloadSeconds);
    hud::setActive(GuideArrow, false);
    hud::setActive(grainCubefill, true);
}

void HarvesterTest::StopDropiing() {
    hud::setActive(GuideArrow, true);
    hud::setActive(MainCanvasOfGame, true);
    hud::setActive(DropingSeedEffect, false);
    hud::setActive(DropButton, false);
    if (gamemangager) {
        hud::restart(gamemangager->FadeInFadeOut);
        hud::showObjective(*gamemangager, 3);
    }
    hud::setActive(LastDrive, true);
    // None lifts every constraint on the body, not just the position freeze.
    if (engine::Rigidbody* body = rootBody()) body->setConstraints(engine::RigidbodyConstraints::None);
}

// Unlike harvestDone, this shows the destination whatever the crop list holds, hides the unload
// button and leaves onceTime alone, so it does not open the way to unloading.
void HarvesterTest::FieldWorkDone() {
    eventbool()[0] = true;
    hud::setActive(DropButton, false);
    if (gamemangager) {
        hud::restart(gamemangager->FadeInFadeOut);
        hud::showObjective(*gamemangager, 1);
    }
    hud::setActive(GuideArrow, true);
    hud::setActive(LastDrive, true);
}

engine::Rigidbody* HarvesterTest::rootBody() const { return transform().root()->object().getComponent<engine::Rigidbody>(); }

}  // namespace game
