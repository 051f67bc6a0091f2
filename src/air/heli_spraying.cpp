// HeliController's spraying and field work: the marker volume starts and stops the spray, the spray
// counts the field cells the helicopter touches, 90 % completes the field and switches the final
// target on, and the final target clears the level. "restrict" obstacles restart their animation
// when the helicopter hits them, and stay in the world while it does.
#include "air/heli_controller.h"

#include "fieldwork/field_cells.h"
#include "fieldwork/machine_hud.h"
#include "level/game_logic.h"
#include "level/look_at_guide.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/button.h"

namespace game {

namespace {

constexpr char kRestrictName[] = "restrict";  // compared by name only

void showSprayButton(const engine::Ref<engine::Button>& button, bool shown) {
    if (!button) return;
    button->gameObject().setActive(shown);
    button->interactable = shown;
}

void setMarkerVisible(engine::SceneObject& marker, bool visible) {
    if (auto* renderer = marker.getComponent<engine::MeshRenderer>()) renderer->setEnabled(visible);
}

}  // namespace

bool& HeliController::fildworkdoneonheli() const { return runtime().runState().get<HelicopterFlags>().fildworkdoneonheli; }

void HeliController::OnTriggerEnter(engine::Collider& other) {
    forgetVanishedContacts();
    engine::SceneObject& object = other.gameObject();
    Touch& touch = mTouching[&object];
    touch.object = &object;
    if (++touch.colliders == 1) enterWith(object);
}

void HeliController::OnTriggerExit(engine::Collider& other) {
    engine::SceneObject& object = other.gameObject();
    const auto it = mTouching.find(&object);
    if (it == mTouching.end()) return;
    if (--it->second.colliders > 0) return;
    mTouching.erase(it);
    exitWith(object);
}

// A contact that ended because the other object was switched off or destroyed reports no exit;
// such objects are forgotten, so switched on again they are entered afresh.
void HeliController::forgetVanishedContacts() {
    std::erase_if(mTouching, [](const auto& entry) { return !entry.second.object || !entry.second.object->activeInHierarchy(); });
}

void HeliController::enterWith(engine::SceneObject& other) {
    // Each rule is tested whether or not an earlier one applied.
    if (fieldcells::isFieldCell(other) && IsStarted) countCell(other);
    if (fieldcells::tagOrNameIs(other, fieldcells::kFinalDestination)) {
        runtime().log().info("in lastdrive");
        if (gamemangager) gamemangager->ClearCanvasShow();
        if (plane) plane->stop();
    }
    if (fieldcells::tagOrNameIs(other, fieldcells::kMarker) && !onceTime) {
        StartEffectDrop();
        fieldindication = true;
        setArrowActive(false);
        setMarkerVisible(other, false);
    }
}

void HeliController::exitWith(engine::SceneObject& other) {
    if (TutorialCode && fieldcells::tagOrNameIs(other, fieldcells::kMarker) && TutorialCode->inAirTutorial()) {
        StopEffectDrop();
        fieldindication = false;
    }
    // Only the tag: a marker known by its name alone keeps the spray running when left.
    if (other.tag() == fieldcells::kMarker && !onceTime) {
        setMarkerVisible(other, true);
        setArrowActive(true);
        StopEffectDrop();
    }
}

void HeliController::OnCollisionEnter(const engine::Collision& collision) {
    engine::SceneObject& other = collision.gameObject();
    if (other.name() != kRestrictName) return;
    // The animator alone starts again: switching the obstacle off and on would take its colliders
    // out of the world and back, ending every contact it has, so a rotor pressed on it would meet
    // it afresh each step and never strike as on any other scenery.
    if (auto* animator = other.getComponent<engine::Animator>()) {
        animator->setEnabled(false);
        animator->setEnabled(true);
    }
}

void HeliController::countCell(engine::SceneObject& cell) {
    runtime().log().info("field enter");
    if (!gamemangager) {
        cell.setActive(false);
        ++counterOfProgress;
        return;
    }
    GameLogic& level = *gamemangager;
    PercentageProgress = fieldcells::countCell(cell, counterOfProgress, level.MultiplyForPercentage);
    // The bar shows the percentage as counted; it is not forced to full at completion.
    fieldcells::showProgress(level.ProgressBar.get(), PercentageProgress);
    if (!fieldcells::completesField(PercentageProgress, onceTime)) return;
    hud::playOnce(level, level.EventHapeningclip);
    fildworkdoneonheli() = true;
    FieldWorkDone();
    onceTime = true;
}

void HeliController::FieldWorkDone() {
    fieldcells::applyWorkedLook(filedRender.get(), CultivatedTexture, 0.0f);
    if (gamemangager) hud::restart(gamemangager->FadeInFadeOut);
    setArrowActive(true);
    if (gamemangager) hud::showObjective(*gamemangager, 1);
    hud::setActive(lastDrive, true);
    StopEffectDrop();
    // The spray is off and the field is done: a STOP that stops nothing, or a SPRAY over a finished
    // field, would only mislead, so the pair goes as the bindings put a button away.
    showSprayButton(StartButton, false);
    showSprayButton(StopButton, false);
    if (TutorialCode) TutorialCode->FieldSprayed();
}

void HeliController::StartEffectDrop() {
    IsStarted = true;
    setSprayEffects(true);
}

void HeliController::StopEffectDrop() {
    IsStarted = false;
    setSprayEffects(false);
}

void HeliController::setSprayEffects(bool on) {
    hud::setActive(ThrowEffect, on);
    if (watereffect) watereffect->object().setActive(on);
    hud::setActive(sprayRunning, on);
}

void HeliController::TurnOnSprayButton() {
    showSprayButton(StartButton, true);
    showSprayButton(StopButton, false);
}

void HeliController::TurnffnSprayButton() {
    showSprayButton(StartButton, false);
    showSprayButton(StopButton, true);
}

void HeliController::delay() {
    if (StartButton) StartButton->interactable = false;
    if (StopButton) StopButton->interactable = false;
}

void HeliController::setArrowActive(bool active) {
    if (LookAtScript) LookAtScript->gameObject().setActive(active);
}

}  // namespace game
