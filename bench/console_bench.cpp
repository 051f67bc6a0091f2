// The console's lookup of a PATH as the line grows to the longest one a script may hold: a chain of
// TARGET.FIELD steps that each name a component on an object that is not there ("x:Button.x:..."),
// a path of dots only, and a name with neither. Each should take time linear in the line's length
// (the reported complexity is fitted over the lengths).
#include <sstream>
#include <string>

#include <benchmark/benchmark.h>

#include "game_host_options.h"
#include "platform/console/automation_console.h"
#include "platform/runtime/runtime.h"
#include "register_game.h"

namespace {

std::string repeatedTo(const std::string& step, std::size_t length) {
    std::string out;
    while (out.size() + step.size() <= length) out += step;
    return out;
}

void lookup(benchmark::State& state, const std::string& step) {
    static engine::Host host(bench_support::quietGameHost(), game::registerGameComponents);
    static const bool loaded = host.runtime().loadSceneNow("MainMenu");
    if (!loaded) return state.SkipWithError("MainMenu did not load");
    const std::string prefix = "print position ";
    const std::string line = prefix + repeatedTo(step, static_cast<std::size_t>(state.range(0)) - prefix.size());
    std::ostringstream out;
    engine::AutomationConsole console(host, out);
    for (auto _ : state) benchmark::DoNotOptimize(console.runLine(line, 1));
    state.SetComplexityN(static_cast<benchmark::IterationCount>(line.size()));
}

}  // namespace

BENCHMARK_CAPTURE(lookup, target_chain, std::string("x:Button."))->RangeMultiplier(2)->Range(1 << 10, 1 << 16)->Complexity();
BENCHMARK_CAPTURE(lookup, dots, std::string("a."))->RangeMultiplier(2)->Range(1 << 10, 1 << 16)->Complexity();
BENCHMARK_CAPTURE(lookup, one_name, std::string("a"))->RangeMultiplier(2)->Range(1 << 10, 1 << 16)->Complexity();
