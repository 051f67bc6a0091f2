#pragma once
// Scene names the game loads by name, and the level numbering: a level scene is named by its level
// number in decimal ("1" to "10"), so the level number is read back from the active scene's name.
#include <optional>
#include <string>
#include <string_view>

namespace game::scenes {

inline constexpr char kMainMenu[] = "MainMenu";
inline constexpr char kLevelSelect[] = "LevelSelect";
inline constexpr char kCarSelection[] = "CarSelection";
inline constexpr char kGarage[] = "garage";

// The level number of a scene name, or nothing when the name is not a decimal integer.
std::optional<int> levelNumberOf(std::string_view sceneName);
// The scene of a level: its number in decimal, without leading zeros.
std::string levelScene(int level);

}  // namespace game::scenes
