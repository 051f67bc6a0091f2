#pragma once
// A hash of the game's state, as the recorder keeps it at a fixed interval and a replay compares
// it: entry 0 the stored keys, entry 1 the screen (scene, time scale, clocks, what the ad layer
// shows, the selected object), then one entry per object of the kept-across-loads scene and of
// the active scene, depth first: its name, tag, active flag, local transform and, for each of its
// components, its type, enabled flag and every registered field. Floats are hashed by their bits,
// so the smallest drift shows.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Runtime;

struct StateSnapshot {
    std::vector<std::uint32_t> entries;
    std::uint64_t total() const;
};

StateSnapshot takeStateSnapshot(Runtime& runtime);
// What entry `index` is in this runtime's state now: "stored keys", "screen", or an object's path.
std::string describeStateEntry(Runtime& runtime, std::uint32_t index);

}  // namespace engine
