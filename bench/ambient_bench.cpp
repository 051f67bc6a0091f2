// What a level's ambient life (clouds, animals, spinning props, gulls, scrolling water, the billboard)
// costs a headless frame: the same level played by the autopilot with and without it, measured once
// the work is under way (the box of clouds full, the animals drawing clips, the billboard's download
// over). Compare the medians of the pairs, interleaved:
//   --benchmark_repetitions=9 --benchmark_enable_random_interleaving=true
//   --benchmark_report_aggregates_only=true
// On a busy machine, count instructions instead of time (the measured frames alone, one level):
//   valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*playMeasuredFrames*'
//     build/release/bench/ambient_bench --benchmark_filter='BM_LevelFrame/level:3/ambient:1$'
// BM_AmbientGroupFrame keeps one group alone (see ambient_groups.h for the order) to find where the
// cost goes.
#include <sstream>
#include <string>

#include <benchmark/benchmark.h>

#include "ambient_groups.h"
#include "autopilot/autopilot.h"
#include "game_host_options.h"
#include "platform/host/host.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene.h"
#include "register_game.h"

namespace {

constexpr int kAmbientWarmupFrames = 30 * 60;  // game seconds of play before the measured frames
constexpr int kAmbientMeasuredFrames = 600;

using bench_support::quietGameHost;

// Out of line so that an instruction counter can be switched on for these frames alone.
[[gnu::noinline]] void playMeasuredFrames(engine::Host& host, benchmark::State& state) {
    for (auto _ : state) host.frames(1);
}

void BM_LevelFrame(benchmark::State& state) {
    engine::Host host(quietGameHost(), game::registerGameComponents);
    const int level = static_cast<int>(state.range(0));
    std::ostringstream report;
    game::autopilot::AutopilotOptions pilotOptions;
    pilotOptions.level = level;
    const game::autopilot::Autopilot& pilot = game::autopilot::Autopilot::install(host.runtime(), pilotOptions, report);
    if (!host.runtime().loadSceneNow(std::to_string(level))) {
        state.SkipWithError("the level did not load");
        return;
    }
    engine::Scene& scene = host.runtime().activeScene();
    bench_support::keepAmbient(scene, static_cast<int>(state.range(1)));
    host.frames(kAmbientWarmupFrames);
    playMeasuredFrames(host, state);
    // A level over before the end measures a results screen, not play.
    if (pilot.finished()) state.SkipWithError("the level ended inside the measured frames");
    state.counters["objects"] = static_cast<double>(scene.objectCount());
}
// The ground levels and the flown ones.
BENCHMARK(BM_LevelFrame)
    ->ArgsProduct({benchmark::CreateDenseRange(1, 10, 1), {0, 1}})
    ->ArgNames({"level", "ambient"})
    ->Iterations(kAmbientMeasuredFrames)
    ->Unit(benchmark::kMicrosecond);

void BM_AmbientGroupFrame(benchmark::State& state) { BM_LevelFrame(state); }
BENCHMARK(BM_AmbientGroupFrame)
    ->ArgsProduct({{1, 3}, benchmark::CreateDenseRange(0, 10, 1)})
    ->ArgNames({"level", "ambient"})
    ->Iterations(kAmbientMeasuredFrames)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
