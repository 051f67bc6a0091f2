/*
 * Runs a stage where vehicles are browsed, bought and chosen for a level. Start copies the
 * templates into characterList, strips the copies down to display models and shows the stored
 * vehicle; Next and Previous then go through show(), which swaps model and specification panel.
 * The select button's active state doubles as the locked flag: show() and the unlock methods set
 * it, and Update derives the price, buy and video controls from it each frame. Unlocks go both
 * into the open list, for this visit, and into the settings store. NextRace stores the chosen
 * vehicle before LoadingAndNext starts the level.
 */
#include "menus/character_selector.h"

#include <algorithm>

#include "ads/ads_manager.h"
#include "menus/menu_sound.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/object/transform.h"
#include "platform/runtime/run_state.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene.h"
#include "platform/store/settings_store.h"
#include "platform/system/system.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "state/loading_progress.h"
#include "state/progress_actions.h"
#include "state/scene_flow.h"
#include "state/scene_names.h"
#include "state/stored_keys.h"

namespace game {

namespace {

constexpr float kSelectorNoticeSeconds = 1.3f;
// Bounds the stored-unlock scan in UnclockCarCheck, which therefore looks at indices 0 to 4
// however many entries characters holds.
constexpr int kVehicleCount = 5;

// An empty reference counts as inactive, so a scene without a select button reads as locked in
// Update.
bool isActive(const engine::Ref<engine::SceneObject>& object) { return object && object->activeSelf(); }

}  // namespace

void CharacterSelector::click() {
    if (soundsource) soundsource->play();
}

bool CharacterSelector::isOpen(int k) const { return std::find(open.begin(), open.end(), k) != open.end(); }

// Keeps the list free of duplicates, so unlocking the same vehicle repeatedly does not make it
// grow.
void CharacterSelector::addOpen(int k) {
    if (!isOpen(k)) open.push_back(k);
}

// The tests run cheapest first: vehicle 0 needs no record, the visit's own list comes next, and
// the store is read only when both fail.
bool CharacterSelector::isUnlocked(int k) const {
    return k == 0 || isOpen(k) || services().prefs->getInt(keys::vehicleUnlocked(k)) == keys::kUnlocked;
}

void CharacterSelector::SoundSpriteChecK() { menus::applySoundSetting(*services().prefs, soundsource); }

void CharacterSelector::Start() {
    engine::SettingsStore& store = *services().prefs;
    SoundSpriteChecK();
    runtime().runState().get<VehicleSelectionFlags>().rewardbool = false;
    setActive(LoadingPanel, false);
    coins = store.getInt(keys::kCoins);
    open.clear();
    unlock();  // index is still 0: vehicle 0 costs nothing and becomes selectable
    level = store.getInt(keys::kLevel);
    const int stored = store.getInt(keys::kCar);
    // Assigned only after unlock() has run: with the stored index already in place, that call
    // would act on the stored vehicle and could spend coins on it.
    index = stored;
    if (stored < 0 || stored >= static_cast<int>(characters.size())) {
        // A stored index from an older build or a damaged store: open on vehicle 0 instead.
        runtime().log().error("CharacterSelector: stored car " + std::to_string(stored) + " is not one of the " +
                              std::to_string(characters.size()) + " vehicles; showing vehicle 0");
        index = 0;
    }
    characterList.clear();
    engine::Scene& scene = gameObject().scene();
    for (const auto& templ : characters) {
        if (!templ) {
            // An empty template still takes a slot, so characterList keeps the same numbering as
            // characters and CarSpecs.
            characterList.emplace_back();
            continue;
        }
        engine::SceneObject& copy = scene.instantiate(*templ, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        copy.transform().setPosition(displayPosition);
        makeDisplayModel(copy);
        copy.setActive(false);
        characterList.emplace_back(&copy);
    }
    for (const auto& spec : CarSpecs) setActive(spec, false);
    // The cast turns a negative index into a huge unsigned number, so the one comparison rejects
    // both ends of the range. It also covers an empty list, where index is 0 but there is no
    // model.
    if (static_cast<std::size_t>(index) < characterList.size()) setActive(characterList[index], true);
    if (static_cast<std::size_t>(index) < CarSpecs.size()) setActive(CarSpecs[index], true);
    AdsManager::ask(runtime(), &AdsManager::ShowSmallBanner);
}

// The stage shows the vehicles' looks only: their driving, physics and level logic stay off, so
// a model neither falls, drives nor looks for a level around it; only renderers and animators run.
void CharacterSelector::makeDisplayModel(engine::SceneObject& copy) const {
    // An explicit stack walks the whole hierarchy without recursion, starting at the copy itself.
    std::vector<engine::SceneObject*> pending{&copy};
    while (!pending.empty()) {
        engine::SceneObject* object = pending.back();
        pending.pop_back();
        // The root is exempt from the name check, so a vehicle whose own name is in hideInDisplay
        // still appears. A hidden part is skipped before its children are pushed, and its
        // components keep their enabled state because the inactive parent already covers the
        // subtree.
        if (object != &copy && std::find(hideInDisplay.begin(), hideInDisplay.end(), object->name()) != hideInDisplay.end()) {
            object->setActive(false);
            continue;
        }
        for (const auto& component : object->components()) {
            if (dynamic_cast<engine::MeshRenderer*>(component.get()) || dynamic_cast<engine::Animator*>(component.get())) {
                continue;
            }
            component->setEnabled(false);
        }
        for (std::size_t i = 0; i < object->transform().childCount(); ++i) {
            pending.push_back(&object->transform().child(i)->object());
        }
    }
}

// Rebuilds the labels and controls from coins, index and the select button every frame, so other
// methods only change those values and need not refresh the display. Vehicle 3, while locked,
// shows 3 * 500 = 1500.
void CharacterSelector::Update() {
    if (coinss) coinss->text = std::to_string(coins);
    const bool locked = !isActive(SelectTractor);
    if (locked && CoinsNeededForCar) CoinsNeededForCar->text = std::to_string(index * kPricePerIndex);
    setActive(CarPriceBgImg, locked);
    if (UnlockButton) UnlockButton->interactable = locked;
    setActive(RewardedGameobject, locked);
}

// Needs a newIndex inside characterList, since the new model is looked up without a bounds check;
// Next and Previous guarantee that by returning on an empty list and wrapping at the ends. The old
// model must be switched off before index is overwritten, or it would stay on the stage.
void CharacterSelector::show(int newIndex) {
    for (const auto& spec : CarSpecs) setActive(spec, false);
    click();
    if (static_cast<std::size_t>(index) < characterList.size()) setActive(characterList[index], false);
    index = newIndex;
    setActive(characterList[index], true);
    if (static_cast<std::size_t>(index) < CarSpecs.size()) setActive(CarSpecs[index], true);
    if (isOpen(index)) {
        setActive(SelectTractor, true);
    } else {
        // The button goes off first and UnclockCarCheck turns it back on if the store holds an
        // unlock, so a vehicle missing from both places ends up locked.
        setActive(SelectTractor, false);
        UnclockCarCheck();
    }
}

void CharacterSelector::Next() {
    if (characterList.empty()) return;
    // Wraps past the last vehicle: with five models, index 4 gives 4 + 1 >= 5 and so returns to 0.
    show(index + 1 >= static_cast<int>(characterList.size()) ? 0 : index + 1);
}

void CharacterSelector::Previous() {
    if (characterList.empty()) return;
    show(index <= 0 ? static_cast<int>(characterList.size()) - 1 : index - 1);
}

void CharacterSelector::UnclockCarCheck() {
    engine::SettingsStore& store = *services().prefs;
    for (int k = 0; k < kVehicleCount; ++k) {
        if (store.getInt(keys::vehicleUnlocked(k)) == keys::kUnlocked && k == index) {
            setActive(SelectTractor, true);
            runtime().log().info("already unlocked having index" + std::to_string(k));
        }
    }
}

// Three outcomes, tested in order: already unlocked, too few coins, or a purchase. The first
// returns before the balance is looked at; the second leaves coins and store untouched.
void CharacterSelector::unlock() {
    click();
    const int price = index * kPricePerIndex;
    if (isUnlocked(index)) {
        // Vehicle 0 is free whatever the balance (even a negative one from a damaged store), and a
        // vehicle already the player's is never charged a second time.
        addOpen(index);
        setActive(SelectTractor, true);
        return;
    }
    if (const long long missing = progress::shortfall(coins, price); missing > 0) {
        setActive(SelectTractor, false);
        const std::string message = "Not enough Coins! You need " + std::to_string(missing) + " more Coins";
        runtime().log().info(message);
        if (engine::SystemServices* system = services().system) system->showToast(message);
        return;
    }
    addOpen(index);
    setActive(SelectTractor, true);
    progress::buyVehicle(*services().prefs, index, coins, price);
    // The balance is read back from the store after the purchase, so the label shows what was
    // really stored and not a separately computed sum.
    coins = services().prefs->getInt(keys::kCoins);
}

void CharacterSelector::VideoUnlockCall() {
    AdsManager* ads = AdsManager::instance(runtime()).get();
    if (!ads) {
        runtime().log().error("CharacterSelector: no ad manager (the start-up scene creates it)");
        RewardedADNot();
        return;
    }
    // Tags the request with the displayed vehicle, for example "Tractor_Lock3" for index 3, before
    // the ad is asked for.
    if (index >= 1 && index <= 4) ads->type = "Tractor_Lock" + std::to_string(index);
    ads->ShowRewardedAdPrimary();
}

// Unlocks whichever vehicle index names at the moment of the call, without touching the coins.
// Vehicle 0 gets no stored record because isUnlocked accepts it without one.
void CharacterSelector::VideoUnlock() {
    addOpen(index);
    setActive(SelectTractor, true);
    if (index != 0) progress::unlockVehicle(*services().prefs, index);
}

void CharacterSelector::RewardedADNot() {
    setActive(NotAvaliable, true);
    // The delayed call finds its method by this string, so renaming RewardedADNotOff means
    // changing it here too.
    invoke("RewardedADNotOff", kSelectorNoticeSeconds);
}

void CharacterSelector::RewardedADNotOff() { setActive(NotAvaliable, false); }

void CharacterSelector::NextRace() {
    click();
    // Saved before the scene change starts, so that the choice is in the store by the time this
    // scene is left.
    services().prefs->setInt(keys::kCar, index);
    LoadingAndNext();
    AdsManager::ask(runtime(), &AdsManager::ShowInterstitialAd);
}

void CharacterSelector::LoadingAndNext() {
    click();
    setActive(LoadingPanel, true);
    const int chosen = services().prefs->getInt(keys::kLevel);
    auto load = flow::go(runtime(), flow::Move::CarSelectionToLevel, scenes::levelScene(chosen));
    // Ownership of the load passes to the progress bar, so load must not be used after this line.
    if (LoadingBar) LoadingBar->track(std::move(load));
}

void CharacterSelector::back() {
    click();
    flow::go(runtime(), flow::Move::CarSelectionToLevelSelect);
}

void CharacterSelector::msgforcoin() {}

}  // namespace game
