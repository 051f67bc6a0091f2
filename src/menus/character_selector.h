#pragma once
// The vehicle selection: the five ground vehicles turning on a stage, browsed with two arrows, each
// with its specification panel. A locked vehicle shows its price (500 coins times its index) with a
// buy button and a watch-a-video button; an unlocked one shows the select button that starts the
// chosen level with it. Vehicle 0 is always unlocked; unlocks are stored and last.
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/object/component.h"
#include "platform/object/handle.h"
#include "platform/object/scene_object.h"

namespace engine {
class AudioSource;
class Button;
class Text;
}

namespace game {

class LoadingProgress;

// Class-wide state of the vehicle selection, on the runtime's run state
// (`runtime().runState().get<VehicleSelectionFlags>()`); reset at every scene start, read by nothing.
struct VehicleSelectionFlags {
    bool rewardbool = false;
};

class CharacterSelector : public engine::Component {
public:
    static constexpr int kPricePerIndex = 500;

    // --- editor-set fields ---
    std::vector<engine::Ref<engine::SceneObject>> characters;  // display models, in index order
    engine::Ref<engine::AudioSource> soundsource;              // the click
    std::vector<engine::Ref<engine::SceneObject>> CarSpecs;    // one specification panel per vehicle
    engine::Ref<engine::SceneObject> CarPriceBgImg;            // the price panel, while locked
    engine::Ref<engine::SceneObject> LoadingPanel;
    engine::Ref<engine::SceneObject> SelectTractor;               // on while the displayed vehicle is unlocked
    engine::Ref<engine::Button> UnlockButton;                     // buy with coins, while locked
    std::vector<engine::Ref<engine::SceneObject>> characterList;  // the models made at scene start
    int index = 0;                                                // the displayed vehicle
    int coins = 0;
    engine::Ref<engine::Text> coinss;             // the balance
    engine::Ref<engine::Text> CoinsNeededForCar;  // the price, while locked
    std::vector<int> open;                        // unlocked during this visit, plus vehicle 0
    engine::Ref<engine::SceneObject> NotAvaliable;
    engine::Ref<engine::SceneObject> RewardedGameobject;  // watch-to-unlock, while locked
    engine::Ref<LoadingProgress> LoadingBar;              // the loading panel's bar
    glm::vec3 displayPosition{-2.8f, 0.0f, -2.6f};        // where the models stand on the stage
    std::vector<std::string> hideInDisplay;               // parts of a vehicle the stage leaves out ("Arrow")

    void Start() override;
    void Update() override;

    void Next();
    void Previous();
    void unlock();
    void VideoUnlockCall();
    void VideoUnlock();
    void RewardedADNot();
    void RewardedADNotOff();
    void NextRace();
    void back();
    void LoadingAndNext();
    void UnclockCarCheck();
    void SoundSpriteChecK();
    void msgforcoin();

    // Whether vehicle `k` is unlocked: vehicle 0, a stored unlock, or one unlocked on this visit.
    bool isUnlocked(int k) const;

private:
    void click();
    void show(int newIndex);
    void makeDisplayModel(engine::SceneObject& copy) const;
    bool isOpen(int k) const;
    void addOpen(int k);

    std::string levelname;
    std::string levelname1;
    int level = 0;
};

}  // namespace game
