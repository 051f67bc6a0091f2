#pragma once
// The harvester: counts the crop plants it cuts, drops a bale behind it every 80 plants, fills the
// HUD bar, declares the harvest done at an editor-set percentage, and then lets the player unload the
// grain into the truck: at the truck the unload button holds the harvester still for 5 s while the
// unloading effect plays, and the final destination is shown. Contacts with the field ground start
// and stop its working animation. Its class-wide milestone flags tell the guide arrow when it may
// lead on past a stop.
//
// Course of a level: harvesting -> harvest done (threshold reached) -> unloading (5 s, frozen, HUD
// hidden) -> unloaded -> cleared at the final destination.
#include <array>
#include <vector>

#include "platform/object/component.h"
#include "platform/object/handle.h"
#include "platform/object/scene_object.h"

namespace engine {
class Animator;
class Collider;
class Rigidbody;
}

namespace game {

class GameLogic;

class HarvesterTest : public engine::Component {
public:
    // The class-wide milestone flags (HarvesterMilestones in state/run_flags.h), on the run state.
    std::array<bool, 3>& eventbool() const;

    // --- editor-set fields ---
    engine::Ref<engine::Animator> animRotate;            // working animation, only over the field ground
    engine::Ref<engine::SceneObject> blockOfGrass;       // the bale template
    engine::Ref<engine::SceneObject> LastDrive;          // the final-destination marker
    engine::Ref<engine::SceneObject> DropButton;         // the unload button
    float PercentageOnLevelComp = 0.0f;                  // harvest percentage at which the harvest is done
    engine::Ref<engine::Transform> PositionOfGrassPack;  // where bales appear
    engine::Ref<GameLogic> gamemangager;
    std::vector<engine::Ref<engine::SceneObject>> TotalCropsAll;  // switched off when the harvest is done
    engine::Ref<engine::SceneObject> DropingSeedEffect;
    engine::Ref<engine::SceneObject> MainCanvasOfGame;  // hidden while unloading
    engine::Ref<engine::SceneObject> grainCubefill;     // the grain shown in the truck
    engine::Ref<engine::SceneObject> GuideArrow;

    // --- state ---
    bool InTiggerOfDropSeed = false;  // in the truck's unloading zone
    bool onceTime = false;            // the harvest is done
    float PercentageProgress = 0.0f;
    int Count2 = 0;  // plants cut since scene start
    int Count = 0;   // plants cut since the last bale

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    void StartDropiing();
    void StopDropiing();
    void FieldWorkDone();

private:
    // What each contact does with the other collider's object.
    void enterWith(engine::SceneObject& other);
    void exitWith(engine::SceneObject& other);
    void cutPlant(engine::SceneObject& plant);
    void harvestDone();
    void setMarkerShown(engine::SceneObject& marker, bool shown);
    engine::Rigidbody* rootBody() const;
};

}  // namespace game
