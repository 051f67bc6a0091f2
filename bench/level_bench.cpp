// The game's level scenes: how long each takes to load (file read, build, wake-up of every object;
// again, and the first time in a fresh game),
// and how fast the autopilot plays level 1 headless, in seconds of game time per second of CPU time
// (the "game_s_per_cpu_s" counter). Compare medians: --benchmark_repetitions=5
// --benchmark_report_aggregates_only=true.
#include <sstream>
#include <string>

#include <benchmark/benchmark.h>

#include "autopilot/autopilot.h"
#include "game_host_options.h"
#include "platform/host/host.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene.h"
#include "platform/store/settings_store.h"
#include "register_game.h"

namespace {

using bench_support::quietGameHost;

void BM_LoadLevel(benchmark::State& state) {
    engine::Host host(quietGameHost(), game::registerGameComponents);
    const std::string level = std::to_string(state.range(0));
    for (auto _ : state) {
        if (!host.runtime().loadSceneNow(level)) {
            state.SkipWithError("the level did not load");
            break;
        }
    }
    state.counters["objects"] = static_cast<double>(host.runtime().activeScene().objectCount());
}
BENCHMARK(BM_LoadLevel)->Arg(1)->Arg(2)->Arg(3)->Arg(5)->Arg(6)->Unit(benchmark::kMillisecond);

// The first load in a fresh game, when no file of the level has been read yet.
void BM_LoadLevelFirstTime(benchmark::State& state) {
    const std::string level = std::to_string(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto host = std::make_unique<engine::Host>(quietGameHost(), game::registerGameComponents);
        state.ResumeTiming();
        if (!host->runtime().loadSceneNow(level)) state.SkipWithError("the level did not load");
        state.PauseTiming();
        host.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadLevelFirstTime)->Arg(1)->Arg(2)->Arg(3)->Arg(5)->Arg(6)->Unit(benchmark::kMillisecond);

// One whole play of the level per iteration, from the load to the clear screen.
void BM_AutoplayLevel(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    double gameSeconds = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        auto host = std::make_unique<engine::Host>(quietGameHost(), game::registerGameComponents);
        std::ostringstream report;
        game::autopilot::AutopilotOptions options;
        options.level = level;
        auto& pilot = game::autopilot::Autopilot::install(host->runtime(), options, report);
        const double start = host->runtime().time().gameClock();
        state.ResumeTiming();
        host->runtime().loadSceneNow(std::to_string(level));
        while (!host->runtime().quitRequested()) host->frames(1);
        state.PauseTiming();
        if (!pilot.cleared()) state.SkipWithError("the autopilot did not clear the level");
        gameSeconds += host->runtime().time().gameClock() - start;
        host.reset();
        state.ResumeTiming();
    }
    state.counters["game_s_per_cpu_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AutoplayLevel)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
