/*
 * Describes the level's components to the engine's registry: for each class a name string, then
 * strings paired with pointers to its members. registerLevelComponents is the entry point and
 * passes one registry through the helper functions, which keep no state of their own. The compiler
 * checks the member pointers but not the strings, so a misspelt or outdated name still builds.
 */
#include "level/register_level.h"

#include "level/game_logic.h"
#include "level/hud_readouts.h"
#include "level/load_restart.h"
#include "level/look_at_guide.h"
#include "level/message_slot.h"
#include "level/objective_banner.h"
#include "level/player_collider_check.h"
#include "level/respawn_panel_code.h"
#include "level/starts_logic_simple.h"
#include "level/transport_truck.h"
#include "level/trigger_level_fail_on_fuel.h"
#include "level/withtractor_transfom.h"
#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/graphics/renderer.h"
#include "platform/graphics/sprite.h"
#include "platform/graphics/texture.h"
#include "platform/registry/registry.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/vehicles/vehicle_camera.h"

namespace game {

namespace {

// Lists the public data members of GameLogic and its public methods except the Start override. The
// private mFailed stays out, so the failed state is not exposed as a field. The strings repeat the
// members' odd spellings, such as fieldMeshRendrer and SoundSpriteChecfFun; changing one only here
// would register a different name for the same member.
void registerGameLogic(engine::Registry& registry) {
    // setoffGood goes through sequence() instead of method(); it returns an engine::Sequence,
    // while the others return void. Resume and ChangeControls take an argument, yet are registered
    // like the rest. CameraCounter decides which view comes next: if it starts at 2, the first
    // cameraChange shows the view at distance 18 and height 17, and the second shows the default
    // view and sets the counter back to 0.
    registry.add<GameLogic>("GameLogic")
        .field("MultiplyForPercentage", &GameLogic::MultiplyForPercentage)
        .field("AllTractor", &GameLogic::AllTractor)
        .field("MsgToShow", &GameLogic::MsgToShow)
        .field("GameState", &GameLogic::GameState)
        .field("objectivePanel", &GameLogic::objectivePanel)
        .field("CanvasAnimator", &GameLogic::CanvasAnimator)
        .field("ProgressBar", &GameLogic::ProgressBar)
        .field("GoodJob", &GameLogic::GoodJob)
        .field("FadeInFadeOut", &GameLogic::FadeInFadeOut)
        .field("FieldIndication", &GameLogic::FieldIndication)
        .field("LevelProgressCheck", &GameLogic::LevelProgressCheck)
        .field("LastDes", &GameLogic::LastDes)
        .field("fieldMeshRendrer", &GameLogic::fieldMeshRendrer)
        .field("CultivatedTexture", &GameLogic::CultivatedTexture)
        .field("SceneObjToAttach", &GameLogic::SceneObjToAttach)
        .field("SceneObjToDEAttach", &GameLogic::SceneObjToDEAttach)
        .field("attachButton", &GameLogic::attachButton)
        .field("DEattachButton", &GameLogic::DEattachButton)
        .field("CultivatorToOnOff", &GameLogic::CultivatorToOnOff)
        .field("PostionOfTractorDeattach", &GameLogic::PostionOfTractorDeattach)
        .field("MainCanvas", &GameLogic::MainCanvas)
        .field("PauseCanvas", &GameLogic::PauseCanvas)
        .field("FailedCanvas", &GameLogic::FailedCanvas)
        .field("RespawnOfferControls", &GameLogic::RespawnOfferControls)
        .field("ClearCanvas", &GameLogic::ClearCanvas)
        .field("AudioSrce", &GameLogic::AudioSrce)
        .field("UiSound", &GameLogic::UiSound)
        .field("LevelClear", &GameLogic::LevelClear)
        .field("LevelFail", &GameLogic::LevelFail)
        .field("EventHapeningclip", &GameLogic::EventHapeningclip)
        .field("AttachSoundClip", &GameLogic::AttachSoundClip)
        .field("DeAttachSoundClip", &GameLogic::DeAttachSoundClip)
        .field("FuelAnim", &GameLogic::FuelAnim)
        .field("newAnim", &GameLogic::newAnim)
        .field("vehicleCamera", &GameLogic::vehicleCamera)
        .field("CameraCounter", &GameLogic::CameraCounter)
        .field("TiltButton", &GameLogic::TiltButton)
        .field("TouchButton", &GameLogic::TouchButton)
        .field("SteerButton", &GameLogic::SteerButton)
        .field("TiltYellowSprite", &GameLogic::TiltYellowSprite)
        .field("TiltORignal", &GameLogic::TiltORignal)
        .field("TouchYellowSprite", &GameLogic::TouchYellowSprite)
        .field("TouchORignal", &GameLogic::TouchORignal)
        .field("SteerYellowSprite", &GameLogic::SteerYellowSprite)
        .field("SteerORignal", &GameLogic::SteerORignal)
        .field("SoundToggle", &GameLogic::SoundToggle)
        .field("MusicToggle", &GameLogic::MusicToggle)
        .field("SoundImage", &GameLogic::SoundImage)
        .field("MusicImage", &GameLogic::MusicImage)
        .field("OnSOUNDSprite", &GameLogic::OnSOUNDSprite)
        .field("OffSOUNDSprite", &GameLogic::OffSOUNDSprite)
        .field("OnMUSICSprite", &GameLogic::OnMUSICSprite)
        .field("OFFMUSICSprite", &GameLogic::OFFMUSICSprite)
        .method("ClearCanvasShow", &GameLogic::ClearCanvasShow)
        .method("ClearCanvasDelay", &GameLogic::ClearCanvasDelay)
        .method("FailedCanvasShow", &GameLogic::FailedCanvasShow)
        .method("RespawnCanvasShow", &GameLogic::RespawnCanvasShow)
        .method("BackToGame", &GameLogic::BackToGame)
        .method("pause", &GameLogic::pause)
        .method("Resume", &GameLogic::Resume)
        .method("Restart", &GameLogic::Restart)
        .method("GoToMainMenu", &GameLogic::GoToMainMenu)
        .method("ObjectivePanelClose", &GameLogic::ObjectivePanelClose)
        .sequence("setoffGood", &GameLogic::setoffGood)
        .method("ChangeControls", &GameLogic::ChangeControls)
        .method("SoundSpriteChecfFun", &GameLogic::SoundSpriteChecfFun)
        .method("MusicSpriteChecfFun", &GameLogic::MusicSpriteChecfFun)
        .method("cameraChange", &GameLogic::cameraChange)
        .method("DelayCheck", &GameLogic::DelayCheck)
        .method("AttachToTractor", &GameLogic::AttachToTractor)
        .method("DeAttachToTractor", &GameLogic::DeAttachToTractor)
        .method("DelayTurnOff", &GameLogic::DelayTurnOff);
}

// The class name string keeps the class's unusual capitals. Declaring another field or method in
// the class does not make it known to the registry; it needs its own entry in this chain.
void registerFuel(engine::Registry& registry) {
    registry.add<TriggerLEvelFailOnFuel>("TriggerLEvelFailOnFuel")
        .field("PercentageREspawn", &TriggerLEvelFailOnFuel::PercentageREspawn)
        .field("respawncheck", &TriggerLEvelFailOnFuel::respawncheck)
        .field("FillImg", &TriggerLEvelFailOnFuel::FillImg)
        .field("GL", &TriggerLEvelFailOnFuel::GL)
        .field("once1", &TriggerLEvelFailOnFuel::once1)
        .field("numberoftimes", &TriggerLEvelFailOnFuel::numberoftimes)
        .method("LevelOverCallOfGameLogic", &TriggerLEvelFailOnFuel::LevelOverCallOfGameLogic)
        .method("LevelFAilAfterREspawnGameLogic", &TriggerLEvelFailOnFuel::LevelFAilAfterREspawnGameLogic)
        .method("RewardVideoAction", &TriggerLEvelFailOnFuel::RewardVideoAction)
        .method("FailItPleasse", &TriggerLEvelFailOnFuel::FailItPleasse)
        .method("levelFailerAfterCompTime", &TriggerLEvelFailOnFuel::levelFailerAfterCompTime);
}

// The components on the vehicles and the course.
void registerVehicleParts(engine::Registry& registry) {
    registry.add<TransportTruck>("TransportTruck").field("gamemangager", &TransportTruck::gamemangager);
    registry.add<WithtractorTransfom>("WithtractorTransfom").field("Tractor", &WithtractorTransfom::Tractor);
    registry.add<HudReadouts>("HudReadouts")
        .field("progressFill", &HudReadouts::progressFill)
        .field("progressText", &HudReadouts::progressText)
        .field("fuelFill", &HudReadouts::fuelFill)
        .field("fuelText", &HudReadouts::fuelText)
        .field("coinsText", &HudReadouts::coinsText)
        .field("levelText", &HudReadouts::levelText);
    // slideSeconds is raised to at least 0.001 where it is used, which avoids a division by zero;
    // showSeconds is used as it stands. Setting showSeconds to 3 and slideSeconds to 0.5 gives a
    // showing of 4 seconds: 0.5 in, 3 in place, 0.5 out.
    registry.add<ObjectiveBanner>("ObjectiveBanner")
        .field("message", &ObjectiveBanner::message)
        .field("showSeconds", &ObjectiveBanner::showSeconds)
        .field("slideSeconds", &ObjectiveBanner::slideSeconds)
        .field("hiddenRise", &ObjectiveBanner::hiddenRise);
    // The order of `messages` is the ranking, because shown() returns the first entry with
    // something to say. Awake copies the positions once, so the list must be filled before then:
    // an entry added later could win the slot, yet would be neither moved nor held while it waits.
    registry.add<MessageSlot>("MessageSlot").field("messages", &MessageSlot::messages).field("hiddenOffset", &MessageSlot::hiddenOffset);
    // EffectPArticleTemp is run-time state, yet it is registered beside the template.
    registry.add<LoadRestart>("LoadRestart")
        .field("EffectPArticle", &LoadRestart::EffectPArticle)
        .field("EffectPArticleTemp", &LoadRestart::EffectPArticleTemp);
    // Start replaces whatever gamelogicscript held with the result of its scene search.
    // FieldWorkDone returns without effect while that reference is null, so a call before Start
    // needs the field set.
    registry.add<playerCOlliderCheck>("playerCOlliderCheck")
        .field("gamelogicscript", &playerCOlliderCheck::gamelogicscript)
        .method("FieldWorkDone", &playerCOlliderCheck::FieldWorkDone);
}

}  // namespace

// registerGameLogic, registerFuel and registerVehicleParts are local to this source file, so no
// other file can call them by name: dropping a call here leaves its classes unregistered.
void registerLevelComponents(engine::Registry& registry) {
    registerGameLogic(registry);
    registerFuel(registry);
    // LookAtGuide has its own registration function, declared in its header, so its fields are not
    // listed here.
    registerLookAtGuide(registry);
    registerVehicleParts(registry);
    registry.add<StartsLogicSimple>("StartsLogicSimple")
        .field("allImages", &StartsLogicSimple::allImages)
        .field("star", &StartsLogicSimple::star);
    registry.add<RespawnPanelCode>("RespawnPanelCode")
        .field("GameManager", &RespawnPanelCode::GameManager)
        .field("FillingTime", &RespawnPanelCode::FillingTime);
}

}  // namespace game
