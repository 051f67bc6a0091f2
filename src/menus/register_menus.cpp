/*
 * Gives the menu screens' components to the engine's registry, tying each class, and the fields
 * and methods listed for it, to a text name. One public function hands the same registry to three
 * private helpers, one per screen group, and adds the garage yard itself. Each helper starts a
 * chain with add and hangs the member pointers on it, so an entry belongs to the class that began
 * its chain. Nothing here creates a component or runs one of the listed methods. The compiler
 * checks that the member pointers exist, but it cannot compare them with the strings beside them.
 */
#include "menus/register_menus.h"

#include "menus/character_selector.h"
#include "menus/cross_promo.h"
#include "menus/garage_yard.h"
#include "menus/level_select.h"
#include "menus/level_tile.h"
#include "menus/levenew.h"
#include "menus/main_menu_controller.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/graphics/sprite.h"
#include "platform/registry/registry.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "state/loading_progress.h"

namespace game {

namespace {

// Covers the main menu screen: the controller and the cross-promotion buttons. Every public
// reference field of MainMenuController is listed, while coinvar and mSavedMessage stay out
// because the controller fills them for itself.
void registerMainMenu(engine::Registry& registry) {
    // The strings keep the members' own spelling, odd capitals included, such as "TiltORignal" and
    // "NotAvaliable". Renaming a member with a refactoring tool leaves its string behind, and
    // anything that looks up the old name depends on that string. ShowCoins shows why this
    // matters: the ad manager reaches it by name, so no compile error would reveal a changed
    // string. ChangeControls is the one method here that takes an argument, the control's name as
    // text; the others are called with none.
    registry.add<MainMenuController>("MainMenuController")
        .field("TiltButton", &MainMenuController::TiltButton)
        .field("TouchButton", &MainMenuController::TouchButton)
        .field("SteerButton", &MainMenuController::SteerButton)
        .field("TiltYellowSprite", &MainMenuController::TiltYellowSprite)
        .field("TiltORignal", &MainMenuController::TiltORignal)
        .field("SteerYellowSprite", &MainMenuController::SteerYellowSprite)
        .field("SteerORignal", &MainMenuController::SteerORignal)
        .field("TouchYellowSprite", &MainMenuController::TouchYellowSprite)
        .field("TouchORignal", &MainMenuController::TouchORignal)
        .field("MusicImage", &MainMenuController::MusicImage)
        .field("SoundImage", &MainMenuController::SoundImage)
        .field("SoundSource", &MainMenuController::SoundSource)
        .field("ClickSound", &MainMenuController::ClickSound)
        .field("musicOnSprite", &MainMenuController::musicOnSprite)
        .field("musicOffSprite", &MainMenuController::musicOffSprite)
        .field("soundOnSprite", &MainMenuController::soundOnSprite)
        .field("soundOffSprite", &MainMenuController::soundOffSprite)
        .field("AudioSrce", &MainMenuController::AudioSrce)
        .field("Setings", &MainMenuController::Setings)
        .field("SoundToggle", &MainMenuController::SoundToggle)
        .field("MusicToggle", &MainMenuController::MusicToggle)
        .field("coins", &MainMenuController::coins)
        .field("QuitPanel", &MainMenuController::QuitPanel)
        .field("QuitMessage", &MainMenuController::QuitMessage)
        .field("MenuPanel", &MainMenuController::MenuPanel)
        .field("NotAvaliable", &MainMenuController::NotAvaliable)
        .method("StartGame", &MainMenuController::StartGame)
        .method("SettingPanel", &MainMenuController::SettingPanel)
        .method("SettingsClose", &MainMenuController::SettingsClose)
        .method("Quit", &MainMenuController::Quit)
        .method("QuitYes", &MainMenuController::QuitYes)
        .method("QuitNo", &MainMenuController::QuitNo)
        .method("ChangeControls", &MainMenuController::ChangeControls)
        .method("SoundSpriteChecfFun", &MainMenuController::SoundSpriteChecfFun)
        .method("MusicSpriteChecfFun", &MainMenuController::MusicSpriteChecfFun)
        .method("SoundChangeButtonClick", &MainMenuController::SoundChangeButtonClick)
        .method("MusicChangeButtonClick", &MainMenuController::MusicChangeButtonClick)
        .method("Get500Coin", &MainMenuController::Get500Coin)
        .method("RewardedADNot", &MainMenuController::RewardedADNot)
        .method("RewardedADNotOff", &MainMenuController::RewardedADNotOff)
        .method("ShowCoins", &MainMenuController::ShowCoins)
        .method("Rate_this_Game", &MainMenuController::Rate_this_Game)
        .method("more_Games", &MainMenuController::more_Games)
        .method("Privacy_policy", &MainMenuController::Privacy_policy)
        .method("SoundSpriteChecK", &MainMenuController::SoundSpriteChecK)
        .method("MusicSpriteChecK", &MainMenuController::MusicSpriteChecK)
        .method("ChecCurrentControl", &MainMenuController::ChecCurrentControl);
    // Only methods are listed, one per promotion, so a button picks its promotion by method name
    // and needs no argument.
    registry.add<CrossPRo>("CrossPRo")
        .method("OpenPromoA", &CrossPRo::OpenPromoA)
        .method("OpenPromoB", &CrossPRo::OpenPromoB)
        .method("OpenPromoC", &CrossPRo::OpenPromoC)
        .method("OpenPromoD", &CrossPRo::OpenPromoD);
}

// Covers three classes that share no chain: levenew, levelSelect and LevelTile. An entry added
// after the wrong semicolon would be offered to another class.
void registerLevelSelection(engine::Registry& registry) {
    // Names are kept per class, so "AudioSrce" can stand here and in the main menu's chain, and
    // "back" here and in the vehicle selection's, each with its own member pointer.
    registry.add<levenew>("levenew")
        .field("img", &levenew::img)
        .field("LoadingObj", &levenew::LoadingObj)
        .field("AudioSrce", &levenew::AudioSrce)
        .field("btn", &levenew::btn)
        .field("Clearupto", &levenew::Clearupto)
        .field("LevelLoadingSpeedAnimator", &levenew::LevelLoadingSpeedAnimator)
        .field("LoadingBar", &levenew::LoadingBar)
        .field("OlderList", &levenew::OlderList)
        .field("MainPanel", &levenew::MainPanel)
        .method("levelclickall", &levenew::levelclickall)
        .method("back", &levenew::back)
        .method("OpenOlderList", &levenew::OpenOlderList)
        .method("CloseOlderList", &levenew::CloseOlderList);
    // Each of the nine levels has a method of its own, so the level is chosen by name: "level4"
    // leads to level4 and no number is passed. A tenth level handled this way would need both a
    // new method and a new line here.
    registry.add<levelSelect>("levelSelect")
        .method("level1", &levelSelect::level1)
        .method("level2", &levelSelect::level2)
        .method("level3", &levelSelect::level3)
        .method("level4", &levelSelect::level4)
        .method("level5", &levelSelect::level5)
        .method("level6", &levelSelect::level6)
        .method("level7", &levelSelect::level7)
        .method("level8", &levelSelect::level8)
        .method("level9", &levelSelect::level9)
        .method("next", &levelSelect::next);
    // LevelTile offers fields but no methods, so nothing can be called on a tile by name through
    // this entry.
    registry.add<LevelTile>("LevelTile")
        .field("level", &LevelTile::level)
        .field("button", &LevelTile::button)
        .field("lockIcon", &LevelTile::lockIcon)
        .field("stars", &LevelTile::stars);
}

// Covers the vehicle selection, which has a single class with its own set of names.
void registerVehicleSelection(engine::Registry& registry) {
    // Several names differ by a letter or by case only: "coins" and "coinss" are two separate
    // fields, and "soundsource" is not the main menu's "SoundSource". When editing, check that the
    // string and the member pointer on a line still agree. "RewardedADNot", "RewardedADNotOff" and
    // "SoundSpriteChecK" also occur in the main menu's chain but lead to this class's methods
    // here.
    registry.add<CharacterSelector>("CharacterSelector")
        .field("characters", &CharacterSelector::characters)
        .field("soundsource", &CharacterSelector::soundsource)
        .field("CarSpecs", &CharacterSelector::CarSpecs)
        .field("CarPriceBgImg", &CharacterSelector::CarPriceBgImg)
        .field("LoadingPanel", &CharacterSelector::LoadingPanel)
        .field("SelectTractor", &CharacterSelector::SelectTractor)
        .field("UnlockButton", &CharacterSelector::UnlockButton)
        .field("characterList", &CharacterSelector::characterList)
        .field("index", &CharacterSelector::index)
        .field("coins", &CharacterSelector::coins)
        .field("coinss", &CharacterSelector::coinss)
        .field("CoinsNeededForCar", &CharacterSelector::CoinsNeededForCar)
        .field("open", &CharacterSelector::open)
        .field("NotAvaliable", &CharacterSelector::NotAvaliable)
        .field("RewardedGameobject", &CharacterSelector::RewardedGameobject)
        .field("LoadingBar", &CharacterSelector::LoadingBar)
        .field("displayPosition", &CharacterSelector::displayPosition)
        .field("hideInDisplay", &CharacterSelector::hideInDisplay)
        .method("Next", &CharacterSelector::Next)
        .method("Previous", &CharacterSelector::Previous)
        .method("unlock", &CharacterSelector::unlock)
        .method("VideoUnlockCall", &CharacterSelector::VideoUnlockCall)
        .method("VideoUnlock", &CharacterSelector::VideoUnlock)
        .method("RewardedADNot", &CharacterSelector::RewardedADNot)
        .method("RewardedADNotOff", &CharacterSelector::RewardedADNotOff)
        .method("NextRace", &CharacterSelector::NextRace)
        .method("back", &CharacterSelector::back)
        .method("LoadingAndNext", &CharacterSelector::LoadingAndNext)
        .method("UnclockCarCheck", &CharacterSelector::UnclockCarCheck)
        .method("SoundSpriteChecK", &CharacterSelector::SoundSpriteChecK)
        .method("msgforcoin", &CharacterSelector::msgforcoin);
}

}  // namespace

// The only function here with external linkage. The helpers sit in an unnamed namespace, so a new
// one has no effect until it is called from this body.
void registerMenusComponents(engine::Registry& registry) {
    registerMainMenu(registry);
    registerLevelSelection(registry);
    registerVehicleSelection(registry);
    // Here "click" is a registered field of GarageYard; the main menu's click is a private method
    // and is not registered.
    registry.add<GarageYard>("GarageYard").field("click", &GarageYard::click).method("BackToMenu", &GarageYard::BackToMenu);
}

}  // namespace game
