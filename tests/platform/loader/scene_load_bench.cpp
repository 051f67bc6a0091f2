// Load times of generated scenes: a level-sized scene of a few hundred cells and plants, and a grid
// of 100 000 cells. Each iteration reads the text and builds a fresh scene into the runtime.
#include <benchmark/benchmark.h>

#include "loader_components.h"
#include "platform/core/log.h"
#include "platform/runtime/runtime.h"
#include "support/scene_harness.h"

namespace {

std::string gridScene(int nx, int nz) {
    return R"({"objects": [
      {"name": "Player", "components": [{"type": "Ticker"}, {"type": "Probe"}]},
      {"name": "Field", "grid": {"count": [)" +
           std::to_string(nx) + ", " + std::to_string(nz) + R"(], "spacing": [2, 2], "name": "Cell {x}-{z}",
        "template": {"name": "Cell", "components": [{"type": "Probe", "fields": {"Speed": 1.5, "Target": "Player",
                                                                                 "Anchor": "Plant", "Label": "soil"}}],
                     "children": [{"name": "Plant", "position": [0, 0.1, 0],
                                   "components": [{"type": "Probe", "fields": {"Count": 3, "Partner": "Player"}}]}]}}}
    ]})";
}

// Many objects written out one by one at the top of the file, each with a child.
std::string manyRootsScene(int count) {
    std::string text = R"({"objects": [)";
    for (int i = 0; i < count; ++i) {
        text += std::string(i ? "," : "") + R"({"name": "Post )" + std::to_string(i) +
                R"(", "position": [1, 0, 2], "children": [{"name": "Cap", "components": [{"type": "Ticker"}]}]})";
    }
    return text + "]}";
}

void loadText(benchmark::State& state, const std::string& text) {
    testing_support::SceneHarness harness(loader_test::registerLoaderTestComponents);
    for (auto _ : state) {
        if (!harness.runtime().loadSceneFromText("bench", text)) {
            const auto lines = harness.host().log().tail().last(1);
            state.SkipWithError(lines.empty() ? "scene did not load" : lines.front().c_str());
            break;
        }
    }
    state.counters["objects"] = static_cast<double>(harness.scene().objectCount());
}

void BM_LoadLevelSizedScene(benchmark::State& state) { loadText(state, gridScene(20, 15)); }         // 300 cells, 602 objects
void BM_LoadHundredThousandCells(benchmark::State& state) { loadText(state, gridScene(400, 250)); }  // 200 002 objects
void BM_LoadManyRoots(benchmark::State& state) { loadText(state, manyRootsScene(static_cast<int>(state.range(0)))); }

BENCHMARK(BM_LoadLevelSizedScene)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadHundredThousandCells)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LoadManyRoots)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
