// What recording a session costs: the autopilot plays level 1 (ground) or 7 (flown) headless with
// the session recorder off or on, one whole play per iteration. Counters: "frame_us", the frame's
// CPU time, and with recording on "bytes_per_min", what the recording holds per minute of play
// (frames, their time steps and the state checks; a person's taps and holds add a few bytes each).
// The ratio of frame_us on to off is the recording's cost; compare medians:
//   recording_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <ctime>
#include <memory>
#include <sstream>

#include <benchmark/benchmark.h>

#include "autopilot/autopilot.h"
#include "game_host_options.h"
#include "platform/host/host.h"
#include "platform/replay/recording_header.h"
#include "platform/replay/session_recorder.h"
#include "platform/runtime/runtime.h"
#include "register_game.h"

namespace {

double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void BM_AutoplayFrame(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    const bool recording = state.range(1) != 0;
    long long frames = 0;
    double bytes = 0.0, seconds = 0.0, cpu = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        auto host = std::make_unique<engine::Host>(bench_support::quietGameHost(), game::registerGameComponents);
        host->runtime().setWaitForAsyncReads(true);
        std::ostringstream report;
        game::autopilot::AutopilotOptions options;
        options.level = level;
        game::autopilot::Autopilot::install(host->runtime(), options, report);
        if (recording) {
            engine::RecordingHeader header = engine::captureRecordingHeader(host->services(), host->options().seed, false);
            header.launch = {{"scene", std::to_string(level)}};
            host->recorder().start(header);
        }
        if (!host->runtime().loadSceneNow(std::to_string(level))) state.SkipWithError("the level did not load");
        state.ResumeTiming();
        const double cpuStart = threadCpuSeconds();
        long long played = 0;
        while (!host->runtime().quitRequested() && played < 20000) {
            host->frames(1);
            ++played;
        }
        cpu += threadCpuSeconds() - cpuStart;
        state.PauseTiming();
        frames += played;
        seconds += played * host->frameDelta();
        if (recording) bytes += static_cast<double>(host->recorder().bytesKept());
        host.reset();
        state.ResumeTiming();
    }
    state.counters["frame_us"] = frames > 0 ? cpu / static_cast<double>(frames) * 1e6 : 0.0;
    if (recording) state.counters["bytes_per_min"] = seconds > 0.0 ? bytes / (seconds / 60.0) : 0.0;
}
BENCHMARK(BM_AutoplayFrame)->ArgsProduct({{1, 7}, {0, 1}})->ArgNames({"level", "recording"})->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
