/*
 * Binds the field-work classes to the names under which the engine's registry knows them. Each add
 * call names a component type, and the chained calls pair a string with a member pointer for its
 * fields and methods. The strings are the contract with scene files and by-name calls, while the
 * member pointers are checked by the compiler. A C++ member can therefore be renamed freely as
 * long as its string stays, but a changed string breaks whatever still uses the old one.
 */
#include "fieldwork/register_fieldwork.h"

#include "fieldwork/combiner_script.h"
#include "fieldwork/harvester.h"
#include "fieldwork/instantiateplane.h"
#include "fieldwork/tractor_add_on_script.h"
#include "level/game_logic.h"
#include "level/look_at_guide.h"
#include "platform/animation/animator.h"
#include "platform/graphics/trail_renderer.h"
#include "platform/physics/box_collider.h"
#include "platform/registry/registry.h"

namespace game {

namespace {

// Runtime state such as IsMachineAttached and counterOfProgress is registered beside the
// editor-set fields, so a scene file can give it a starting value too. The private mWorking is
// left out and starts false. Start, Update and the trigger handlers are absent because they
// override virtual methods of the component base and need no name.
void registerCombiner(engine::Registry& registry) {
    registry.add<combinerScript>("combinerScript")
        .field("tutorialCode", &combinerScript::tutorialCode)
        .field("ArrowguideScript", &combinerScript::ArrowguideScript)
        .field("AllBox", &combinerScript::AllBox)
        .field("startRotationOfMachine", &combinerScript::startRotationOfMachine)
        .field("IsMachineAttached", &combinerScript::IsMachineAttached)
        .field("ValueOfXRotation", &combinerScript::ValueOfXRotation)
        .field("HalObj", &combinerScript::HalObj)
        .field("fadeInFadeOut", &combinerScript::fadeInFadeOut)
        .field("onceTime", &combinerScript::onceTime)
        .field("RotationOfmachine", &combinerScript::RotationOfmachine)
        .field("counterOfProgress", &combinerScript::counterOfProgress)
        .field("PercentageProgress", &combinerScript::PercentageProgress)
        .field("gamemangager", &combinerScript::gamemangager)
        .field("rs", &combinerScript::rs)
        .field("InAttachTriggerStayBool", &combinerScript::InAttachTriggerStayBool)
        .field("InDEAttachTriggerStayBool", &combinerScript::InDEAttachTriggerStayBool)
        .field("TempCultivatorColider", &combinerScript::TempCultivatorColider)
        .field("Sphere", &combinerScript::Sphere)
        .field("lINEENAblw", &combinerScript::lINEENAblw)
        .field("BxOfEnter", &combinerScript::BxOfEnter)
        .field("isrotate", &combinerScript::isrotate)
        .method("AttachCultivatorFunInCombiner", &combinerScript::AttachCultivatorFunInCombiner)
        .method("DettahCultivatorFinInCombiner", &combinerScript::DettahCultivatorFinInCombiner)
        .method("FieldWorkDone", &combinerScript::FieldWorkDone)
        .method("DelayOFArrowOn", &combinerScript::DelayOFArrowOn)
        .method("AttachSpecificObj", &combinerScript::AttachSpecificObj)
        .method("DeAttachSpecificObj", &combinerScript::DeAttachSpecificObj)
        .method("rotate", &combinerScript::rotate);
}

// StopDropiing has to stay in this list even if no button uses it, because StartDropiing schedules
// it by this exact name. The milestone flags are not listed: eventbool is a method returning run
// state, not a field of the component.
void registerHarvester(engine::Registry& registry) {
    registry.add<HarvesterTest>("HarvesterTest")
        .field("animRotate", &HarvesterTest::animRotate)
        .field("blockOfGrass", &HarvesterTest::blockOfGrass)
        .field("LastDrive", &HarvesterTest::LastDrive)
        .field("DropButton", &HarvesterTest::DropButton)
        .field("PercentageOnLevelComp", &HarvesterTest::PercentageOnLevelComp)
        .field("InTiggerOfDropSeed", &HarvesterTest::InTiggerOfDropSeed)
        .field("PositionOfGrassPack", &HarvesterTest::PositionOfGrassPack)
        .field("gamemangager", &HarvesterTest::gamemangager)
        .field("onceTime", &HarvesterTest::onceTime)
        .field("PercentageProgress", &HarvesterTest::PercentageProgress)
        .field("TotalCropsAll", &HarvesterTest::TotalCropsAll)
        .field("DropingSeedEffect", &HarvesterTest::DropingSeedEffect)
        .field("MainCanvasOfGame", &HarvesterTest::MainCanvasOfGame)
        .field("grainCubefill", &HarvesterTest::grainCubefill)
        .field("GuideArrow", &HarvesterTest::GuideArrow)
        .field("Count2", &HarvesterTest::Count2)
        .field("Count", &HarvesterTest::Count)
        .method("StartDropiing", &HarvesterTest::StartDropiing)
        .method("StopDropiing", &HarvesterTest::StopDropiing)
        .method("FieldWorkDone", &HarvesterTest::FieldWorkDone);
}

}  // namespace

// A new field-work component must be added here, directly or through a helper like the two above,
// for its names to be known to the registry.
void registerFieldworkComponents(engine::Registry& registry) {
    registerCombiner(registry);
    registerHarvester(registry);
    // The method is registered because it is meant to be started by name from outside the game
    // code; counter is a working value, exposed alongside the two inputs.
    registry.add<instantiateplane>("instantiateplane")
        .field("PlaneOfField", &instantiateplane::PlaneOfField)
        .field("loopcounter", &instantiateplane::loopcounter)
        .field("counter", &instantiateplane::counter)
        .method("FieldPlaneInstantiate", &instantiateplane::FieldPlaneInstantiate);
    // No methods are listed: attachImplement and detachImplement are reached through the
    // ImplementHitch interface, as ordinary virtual calls.
    registry.add<TractorAddOnScript>("TractorAddOnScript")
        .field("combinerCode", &TractorAddOnScript::combinerCode)
        .field("gamelogic", &TractorAddOnScript::gamelogic);
}

}  // namespace game
