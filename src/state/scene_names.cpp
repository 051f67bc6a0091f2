/*
 * Converts level numbers to scene names and back.
 */
#include "state/scene_names.h"

#include <charconv>

namespace game::scenes {

std::optional<int> levelNumberOf(std::string_view sceneName) {
    int value = 0;
    const char* end = sceneName.data() + sceneName.size();
    const auto [ptr, ec] = std::from_chars(sceneName.data(), end, value);
    // The number must reach the end of the name: "12a" gives nothing, while "007" gives 7.
    if (sceneName.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

std::string levelScene(int level) { return std::to_string(level); }

}  // namespace game::scenes
