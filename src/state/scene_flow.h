#pragma once
// The one table of the game's scene changes: from which screen, by which button or timer, to which
// scene, loaded how. Every component that changes scenes goes through `go`, so the names and the
// order live here and nowhere else.
//
// A move to a scene that is missing from the data (a level not built yet, a stored level number out
// of range) never strands the player: it is logged and the move's fallback screen loads instead.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Runtime;
struct AsyncLoad;
}

namespace game::flow {

// Levels the menus know: 1 to 10. The flown ones skip the vehicle selection.
inline constexpr int kLevelCount = 10;
bool isLevel(int level);
bool isFlownLevel(int level);

enum class Mode { Sync, Async };

enum class Move {
    StartupToMenuWhenLoaded,  // the progress reached 100
    StartupToMenuByTimer,     // the timed loader, 7.5 s after the start-up scene began
    MenuToLevelSelect,
    LevelSelectToLevel,  // a flown level, straight to its scene
    LevelSelectToCarSelection,
    LevelSelectToMenu,
    OlderListToGarage,
    CarSelectionToLevel,  // the scene named by the stored "level"
    CarSelectionToLevelSelect,
    LevelToNextLevel,
    LevelRestart,
    LevelToMenu,
    GarageToMenu,
};

struct Transition {
    Move move;
    const char* from;  // the screen it leaves (a level: "level")
    const char* to;    // the scene it loads; empty when the caller names it (a level)
    Mode mode;
    const char* fallback;  // what loads when `to` is missing
};

const Transition& transition(Move move);

// The scene a level button leads to: the level itself when flown, else the vehicle selection.
Move levelChoice(int level);

// Whether the data holds the scene (or it is the active one, as a scene built in memory is).
bool sceneExists(engine::Runtime& runtime, const std::string& scene);

// Carries out a move. `scene` names the target where the table leaves it to the caller (levels).
// Returns the asynchronous load when one was started (for a loading panel's progress), else null.
// When the target is missing the fallback loads (same mode) and the miss is logged.
std::shared_ptr<engine::AsyncLoad> go(engine::Runtime& runtime, Move move, const std::string& scene = {});

// The scene `go` would load for this move and target: the target, or the fallback when missing.
std::string resolve(engine::Runtime& runtime, Move move, const std::string& scene = {});

}  // namespace game::flow
