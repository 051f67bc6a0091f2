#pragma once
// A level's ambient life in the groups the levels place it in, so a benchmark can weigh the whole of
// it or one group at a time against the level without any of it.
#include <array>
#include <string_view>

#include "platform/scene/scene.h"

namespace bench_support {

inline constexpr std::array<std::string_view, 9> kAmbientGroups = {"Clouds",           "Ambient/Pasture",  "Ambient/Flock",
                                                                   "Ambient/Windmill", "Ambient/Barn Fan", "Ambient/Anemometer",
                                                                   "Ambient/Gulls",    "Ambient/Stream",   "Ambient/Billboard"};

// What of the ambient life a run keeps: all of it, none, or one group (an index of kAmbientGroups).
inline constexpr int kAmbientAll = 1;
inline constexpr int kAmbientNone = 0;
inline constexpr int kAmbientGroupBase = 2;  // 2 + index: that group alone

inline void keepAmbient(engine::Scene& scene, int keep) {
    if (keep == kAmbientAll) return;
    const int only = keep - kAmbientGroupBase;
    for (std::size_t i = 0; i < kAmbientGroups.size(); ++i) {
        if (static_cast<int>(i) == only) continue;
        if (engine::SceneObject* o = scene.find(kAmbientGroups[i])) scene.destroy(*o);
    }
}

}  // namespace bench_support
