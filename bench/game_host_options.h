#pragma once
// The host the game-level benchmarks build: the game's own data, a quiet log, a fixed seed, so runs
// compare with each other.
#include "platform/host/host.h"

namespace bench_support {

inline engine::HostOptions quietGameHost() {
    engine::HostOptions options;
    options.dataRoot = FARMSIM_GAME_DATA;
    options.echoLog = false;
    options.seed = 1;
    return options;
}

}  // namespace bench_support
