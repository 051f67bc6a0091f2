#pragma once
// Turns the level's fuel gauge into the respawn offer, continuation and failure.
//
// The gauge is an animated fill image; its animation events and the offer's buttons call these
// operations by name. The first run-out shows the offer once; after a continuation the next run-out
// offers again while the level's offers last (set from the scene name), and otherwise fails.
#include <string>

#include "platform/object/component.h"
#include "platform/object/handle.h"

namespace engine {
class Image;
class Text;
}

namespace game {

class GameLogic;

class TriggerLEvelFailOnFuel : public engine::Component {
public:
    // Class-wide and kept across scene loads (FuelFlags in state/run_flags.h, on the run state): the
    // run-out after a continuation has been handled. Only GameLogic::BackToGame clears it.
    bool& once3();

    // --- editor-set fields ---
    engine::Ref<engine::Text> PercentageREspawn;  // the offer's percentage text
    bool respawncheck = false;                    // whether this component writes that text
    engine::Ref<engine::Image> FillImg;           // the gauge fill, 0..1

    // --- state (registered so the console can read it) ---
    engine::Ref<GameLogic> GL;  // found at scene start
    bool once1 = false;         // the offer has been shown for the current run-out
    int numberoftimes = 0;      // further offers left after a continuation

    void Start() override;
    void Update() override;

    void LevelOverCallOfGameLogic();
    void LevelFAilAfterREspawnGameLogic();
    void RewardVideoAction();
    void FailItPleasse();
    void levelFailerAfterCompTime();

    // The offers a level grants after its first continuation, by scene name.
    static int offersAfterContinuing(const std::string& sceneName);
    // The offer's text for a fill amount: the percentage rounded half to even, then "%".
    static std::string percentageText(float fillAmount);
};

}  // namespace game
