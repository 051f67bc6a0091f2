#pragma once
// The host the game-level benchmarks build: the game's own data, a quiet log, a fixed seed, so runs
// compare with each other. FARMSIM_BENCH_DATA names another data folder, so that a benchmark built
// from an older revision can be run on that revision's data beside a newer one.
#include <cstdlib>

#include "platform/host/host.h"

namespace bench_support {

inline const char* benchGameData() {
    const char* other = std::getenv("FARMSIM_BENCH_DATA");
    return other && *other ? other : FARMSIM_GAME_DATA;
}

inline engine::HostOptions quietGameHost() {
    engine::HostOptions options;
    options.dataRoot = benchGameData();
    options.echoLog = false;
    options.seed = 1;
    return options;
}

}  // namespace bench_support
