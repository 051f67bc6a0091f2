/*
 * Turns a requested move into a scene load by looking it up in one constant table. `go` and
 * `resolve` share the lookup and the existence test, so the scene `resolve` reports is the one
 * `go` loads. The target comes from the table row or, where the row leaves it blank, from the
 * caller. If that scene is missing, the row's fallback is used without a further existence test.
 */
#include "state/scene_flow.h"

#include <array>

#include "platform/core/log.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene_loader.h"
#include "state/scene_names.h"

namespace game::flow {

namespace {

constexpr char kStartup[] = "Startup";
// Stands for any level being left. It is a label for the log line in `go` and is not compared with
// the active scene.
constexpr char kLevel[] = "level";
constexpr char kCaller[] = "";

// In the order of the Move enumeration.
constexpr std::array<Transition, 13> kTable{{
    {Move::StartupToMenuWhenLoaded, kStartup, scenes::kMainMenu, Mode::Sync, scenes::kMainMenu},
    {Move::StartupToMenuByTimer, kStartup, scenes::kMainMenu, Mode::Async, scenes::kMainMenu},
    {Move::MenuToLevelSelect, scenes::kMainMenu, scenes::kLevelSelect, Mode::Async, scenes::kMainMenu},
    {Move::LevelSelectToLevel, scenes::kLevelSelect, kCaller, Mode::Async, scenes::kLevelSelect},
    {Move::LevelSelectToCarSelection, scenes::kLevelSelect, scenes::kCarSelection, Mode::Async, scenes::kLevelSelect},
    {Move::LevelSelectToMenu, scenes::kLevelSelect, scenes::kMainMenu, Mode::Async, scenes::kMainMenu},
    {Move::OlderListToGarage, scenes::kLevelSelect, scenes::kGarage, Mode::Sync, scenes::kLevelSelect},
    {Move::CarSelectionToLevel, scenes::kCarSelection, kCaller, Mode::Async, scenes::kLevelSelect},
    {Move::CarSelectionToLevelSelect, scenes::kCarSelection, scenes::kLevelSelect, Mode::Sync, scenes::kMainMenu},
    {Move::LevelToNextLevel, kLevel, kCaller, Mode::Sync, scenes::kLevelSelect},
    {Move::LevelRestart, kLevel, kCaller, Mode::Sync, scenes::kMainMenu},
    {Move::LevelToMenu, kLevel, scenes::kMainMenu, Mode::Sync, scenes::kMainMenu},
    {Move::GarageToMenu, scenes::kGarage, scenes::kMainMenu, Mode::Sync, scenes::kMainMenu},
}};

}  // namespace

bool sceneExists(engine::Runtime& runtime, const std::string& scene) {
    // An empty name is refused before the loader is asked.
    return !scene.empty() && (runtime.loader().sceneExists(scene) || runtime.activeSceneName() == scene);
}

bool isLevel(int level) { return level >= 1 && level <= kLevelCount; }

// True for 4 and for 7 to 10. Numbers outside the range, such as 0 or 11, give false, so
// `levelChoice` sends them to the vehicle selection.
bool isFlownLevel(int level) { return level == 4 || (level >= 7 && level <= kLevelCount); }

// The enumerator's value is the row index, so a new Move needs its row at the same position in the
// table.
const Transition& transition(Move move) { return kTable[static_cast<std::size_t>(move)]; }

Move levelChoice(int level) { return isFlownLevel(level) ? Move::LevelSelectToLevel : Move::LevelSelectToCarSelection; }

std::string resolve(engine::Runtime& runtime, Move move, const std::string& scene) {
    const Transition& t = transition(move);
    const std::string target = *t.to ? std::string(t.to) : scene;
    // With LevelToNextLevel and a missing scene "11", the result is the level selection.
    return sceneExists(runtime, target) ? target : std::string(t.fallback);
}

std::shared_ptr<engine::AsyncLoad> go(engine::Runtime& runtime, Move move, const std::string& scene) {
    const Transition& t = transition(move);
    const std::string wanted = *t.to ? std::string(t.to) : scene;
    const std::string target = resolve(runtime, move, scene);
    // The two differ only when the fallback has replaced the wanted scene.
    if (target != wanted) {
        runtime.log().error("scene flow: there is no scene '" + wanted + "' to go to from " + t.from + "; loading " + target + " instead");
    }
    if (t.mode == Mode::Async) return runtime.loadSceneAsync(target);
    runtime.loadScene(target);
    return nullptr;
}

}  // namespace game::flow
