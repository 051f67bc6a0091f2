// The renderer on the game's levels: each level is loaded, the autopilot plays it headless until
// the work is under way (the vehicle in the field, crop cut, dust in the air, the helicopter
// spraying), then a fixed number of frames is drawn offscreen (SDL's offscreen driver, no display)
// at a phone-like and a desktop size. Counters: the median and 90th-percentile frame time of the render alone (finished
// with glFinish so the software rasteriser's work is inside the figure), and the draw calls and
// triangles of the last frame, the median CPU time of the process over a frame (all threads), and
// the median CPU time of the calling thread over a frame (`main_ms`: under a software rasteriser the
// thread that submits the draws also shades the vertices and bins the triangles while the others
// wait; when it is most of the frame, vertices and draws are what to cut, more than pixels).
// Arguments: `aa` -1 the anti-aliasing the game picks for this
// context (what it ships: the edge filter on a software rasteriser, 4x multisampling elsewhere),
// 0 none, 1 the edge filter, 4 multisampling; `ambient` 0 takes the level's ambient life out (its
// clouds, animals and props), to show what it costs to draw, and 2 and up keep one group of it
// alone (BM_RenderAmbientGroup; see ambient_groups.h for the order). Run with the release preset:
//   build/release/bench/render_bench --benchmark_counters_tabular=true
// FARMSIM_GL=es draws through an ES 3.0 context instead of core 3.3; FARMSIM_BENCH_FRAMES=N measures
// N frames instead of 90; FARMSIM_BENCH_DATA=DIR reads the game data from DIR. On a busy machine, count the instructions of the measured frames with the
// rasteriser on the calling thread: LP_NUM_THREADS=0 valgrind --tool=callgrind --collect-atstart=no
//   --toggle-collect='*drawMeasuredFrame*' build/release/bench/render_bench --benchmark_filter=...
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "ambient_groups.h"
#include "autopilot/autopilot.h"
#include "game_host_options.h"
#include "platform/host/host.h"
#include "platform/render/gl.h"
#include "platform/render/render_system.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene.h"
#include "platform/window/gl_window.h"
#include "platform/window/window_host.h"
#include "register_game.h"

namespace {

constexpr int kWarmupGameSeconds = 40;  // autopilot time before the measured frames
constexpr int kMeasuredFrames = 90;

using bench_support::quietGameHost;

double percentile(std::vector<double> values, double q) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(q * static_cast<double>(values.size() - 1) + 0.5);
    return values[index];
}

// CPU time of the whole process, the rasteriser's threads included: the work a frame takes, which
// a busy machine stretches less than the wall-clock time.
double processCpuMillis() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

void drawFrame(engine::RenderSystem& renderer, engine::Host& host, const engine::GlWindow& window) {
    renderer.render(host.runtime(), window.drawableSize(), 1.0f / 60.0f);
    glFinish();
}

double threadCpuMillis() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// Out of line so that an instruction counter can be switched on for the measured frames alone.
[[gnu::noinline]] void drawMeasuredFrame(engine::RenderSystem& renderer, engine::Host& host, const engine::GlWindow& window) {
    drawFrame(renderer, host, window);
}

void BM_RenderLevel(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    const glm::ivec2 size{static_cast<int>(state.range(1)), static_cast<int>(state.range(2))};
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    const char* gl = std::getenv("FARMSIM_GL");

    engine::GlWindow window;
    engine::GlWindowOptions windowOptions;
    windowOptions.size = size;
    windowOptions.hidden = true;
    windowOptions.vsync = false;
    windowOptions.dialect = gl && std::string(gl) == "es" ? engine::GlDialect::Es30 : engine::GlDialect::Core33;
    std::string error;
    if (!window.open(windowOptions, error)) {
        state.SkipWithError(("no offscreen GL context: " + error).c_str());
        return;
    }
    engine::Host host(quietGameHost(), game::registerGameComponents);
    auto renderer = std::make_unique<engine::RenderSystem>(&host.log());
    if (!renderer->init(window.dialect(), engine::findUiFont(bench_support::benchGameData()), error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    const int samples = static_cast<int>(state.range(3));
    if (samples >= 0) renderer->setAntialiasing(std::max(samples, 1), samples > 0);
    std::ostringstream report;
    game::autopilot::AutopilotOptions pilotOptions;
    pilotOptions.level = level;
    game::autopilot::Autopilot::install(host.runtime(), pilotOptions, report);
    if (!host.runtime().loadSceneNow(std::to_string(level))) {
        state.SkipWithError("the level did not load");
        return;
    }
    bench_support::keepAmbient(host.runtime().activeScene(), static_cast<int>(state.range(4)));
    host.frames(kWarmupGameSeconds * 60);

    // One frame drawn first, so the shaders are compiled before the measured frames.
    drawFrame(*renderer, host, window);

    const char* framesSetting = std::getenv("FARMSIM_BENCH_FRAMES");
    const int measuredFrames = framesSetting ? std::max(std::atoi(framesSetting), 1) : kMeasuredFrames;
    std::vector<double> millis;
    std::vector<double> cpuMillis;
    std::vector<double> callerMillis;
    for (auto _ : state) {
        millis.clear();
        cpuMillis.clear();
        callerMillis.clear();
        for (int i = 0; i < measuredFrames; ++i) {
            host.frames(1);
            const double cpuStart = processCpuMillis();
            const double callerStart = threadCpuMillis();
            const auto start = std::chrono::steady_clock::now();
            drawMeasuredFrame(*renderer, host, window);
            const auto end = std::chrono::steady_clock::now();
            cpuMillis.push_back(processCpuMillis() - cpuStart);
            callerMillis.push_back(threadCpuMillis() - callerStart);
            millis.push_back(std::chrono::duration<double, std::milli>(end - start).count());
            window.swap();
        }
    }
    const engine::RenderStats& stats = renderer->stats();
    state.counters["median_ms"] = percentile(millis, 0.5);
    state.counters["p90_ms"] = percentile(millis, 0.9);
    state.counters["cpu_ms"] = percentile(cpuMillis, 0.5);
    state.counters["main_ms"] = percentile(callerMillis, 0.5);
    state.counters["draws"] = static_cast<double>(stats.drawCalls);
    state.counters["triangles"] = static_cast<double>(stats.triangles);
    // 0: none, 1: the edge filter, more: the samples of multisampling.
    state.counters["aa"] = samples == 0 ? 0 : renderer->antialiasSamples();
    renderer.reset();
}
BENCHMARK(BM_RenderLevel)
    ->ArgNames({"level", "w", "h", "aa", "ambient"})
    ->ArgsProduct({{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {1280}, {720}, {-1}, {1, 0}})
    ->ArgsProduct({{1, 2, 3, 5, 6}, {1280}, {720}, {0, 4}, {1}})
    ->ArgsProduct({{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {2400}, {1080}, {-1}, {1}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Each group of ambient life alone on the levels where it weighs most, to find where its cost goes.
void BM_RenderAmbientGroup(benchmark::State& state) { BM_RenderLevel(state); }
BENCHMARK(BM_RenderAmbientGroup)
    ->ArgNames({"level", "w", "h", "aa", "ambient"})
    ->ArgsProduct({{1, 2}, {1280}, {720}, {-1}, benchmark::CreateDenseRange(0, 10, 1)})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
