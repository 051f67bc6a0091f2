#pragma once
// The names the control-mode buttons pass, in a level's pause screen and in the main menu's
// settings; compared exactly.
namespace game::controls {

inline constexpr char kTilt[] = "tilt";
inline constexpr char kTouch[] = "Button Touch";
inline constexpr char kSteering[] = "Steering";

}  // namespace game::controls
