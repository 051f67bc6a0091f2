// What a level's ambient life (clouds, animals, spinning props, gulls, scrolling water, the billboard)
// costs a headless frame: the same level with and without its "Ambient" and "Clouds" objects, after
// a warm-up so the box of clouds is full and the animals have started drawing clips. Compare the
// medians of the pairs: --benchmark_repetitions=9 --benchmark_report_aggregates_only=true.
#include <string>

#include <benchmark/benchmark.h>

#include "game_host_options.h"
#include "platform/runtime/host.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene.h"
#include "register_game.h"

namespace {

using bench_support::quietGameHost;

void BM_LevelFrame(benchmark::State& state) {
    engine::Host host(quietGameHost(), game::registerGameComponents);
    const std::string level = std::to_string(state.range(0));
    const bool withAmbient = state.range(1) != 0;
    if (!host.runtime().loadSceneNow(level)) {
        state.SkipWithError("the level did not load");
        return;
    }
    engine::Scene& scene = host.runtime().activeScene();
    if (!withAmbient) {
        for (const char* name : {"Ambient", "Clouds"}) {
            if (engine::SceneObject* o = scene.find(name)) scene.destroy(*o);
        }
    }
    host.frames(600);  // ten seconds: clouds drifting, clips drawn, the billboard's download over
    for (auto _ : state) host.frames(1);
    state.counters["objects"] = static_cast<double>(scene.objectCount());
}
BENCHMARK(BM_LevelFrame)->ArgsProduct({{1, 2, 3, 5, 6}, {0, 1}})->ArgNames({"level", "ambient"})->Unit(benchmark::kMicrosecond);

}  // namespace
