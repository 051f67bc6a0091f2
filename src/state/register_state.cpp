/*
 * Ties the names of the start-up and loading components, their fields and their methods to the C++
 * members behind them. Each add opens the entry of one type, and the field and method calls
 * chained to it extend that entry. The strings are separate from the C++ names, so renaming a
 * member leaves its string as it was.
 */
#include "state/register_state.h"

#include "platform/object/transform.h"
#include "platform/registry/registry.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "state/loading_main_scene.h"
#include "state/loading_progress.h"
#include "state/loading_script.h"
#include "state/loading_time.h"
#include "state/manager.h"
#include "state/outcheck.h"
#include "state/scene_load.h"
#include "state/sound_settings.h"

namespace game {

void registerStateComponents(engine::Registry& registry) {
    registry.add<LoadingScript>("LoadingScript")
        .field("LoadingMenu", &LoadingScript::LoadingMenu)
        .field("loadingPercent", &LoadingScript::loadingPercent)
        .field("Spinner", &LoadingScript::Spinner)
        .field("anouncement", &LoadingScript::anouncement)
        .field("loadingBar", &LoadingScript::loadingBar);
    registry.add<outcheck>("outcheck")
        .field("policyanouncement", &outcheck::policyanouncement)
        .method("accept", &outcheck::accept)
        .method("policy", &outcheck::policy);
    // SceneLoad::Start passes these same strings to invoke, so the two places must change
    // together.
    registry.add<SceneLoad>("SceneLoad").method("DelayBanner", &SceneLoad::DelayBanner).method("SceneDelay", &SceneLoad::SceneDelay);
    // "OneTimeRun" is the name Update passes to invoke. `temp` stays out: it is recomputed from
    // LoadingPlus every frame.
    registry.add<LoadingTime>("LoadingTime")
        .field("LoadingPlus", &LoadingTime::LoadingPlus)
        .field("Speed", &LoadingTime::Speed)
        .field("onetime", &LoadingTime::onetime)
        .field("LoadingText", &LoadingTime::LoadingText)
        .method("OneTimeRun", &LoadingTime::OneTimeRun);
    registry.add<LoadingMainScene>("LoadingMainScene")
        .field("RotationImage", &LoadingMainScene::RotationImage)
        .field("LoadingPlus", &LoadingMainScene::LoadingPlus)
        .field("Speed", &LoadingMainScene::Speed)
        .field("LoadingText", &LoadingMainScene::LoadingText);
    registry.add<manager>("manager").field("car", &manager::car).field("levelname", &manager::levelname);
    // No fields: its switches come from the settings store.
    registry.add<SoundSettings>("SoundSettings");
    registry.add<LoadingProgress>("LoadingProgress")
        .field("fill", &LoadingProgress::fill)
        .field("percent", &LoadingProgress::percent)
        .field("climbPerSecond", &LoadingProgress::climbPerSecond);
}

}  // namespace game
