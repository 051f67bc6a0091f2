// One fixed step of level 4 with the helicopter spraying: the flight model, both rotors, the engine
// sound, the spray's contact queries against the field's cells and the rest of the level, run as
// one frame of the runtime that holds exactly one fixed step. "hover" holds the helicopter over the
// field with the spray on; "lane" flies it along a lane of fresh cells, counting each as it goes.
// Compare medians: --benchmark_repetitions=5 --benchmark_report_aggregates_only=true.
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "air/heli_controller.h"
#include "game_host_options.h"
#include "platform/host/host.h"
#include "platform/object/scene_object.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene.h"
#include "platform/store/settings_store.h"
#include "platform/ui/event_system.h"
#include "platform/ui/slider.h"
#include "register_game.h"
#include "state/stored_keys.h"

namespace {

constexpr double kStep = 0.02;

using bench_support::quietGameHost;

// Level 4 with the helicopter airborne at spraying height over the field's south-west corner,
// the spray running.
game::HeliController* sprayingHelicopter(engine::Host& host) {
    // A player who has had the air tutorial: its hints would hold the game still.
    host.services().prefs->setInt(game::keys::kTutorialAir, 1);
    if (!host.runtime().loadSceneNow("4")) return nullptr;
    host.frames(2);
    auto* heli = host.runtime().activeScene().findComponent<game::HeliController>();
    if (!heli || !heli->slidval) return nullptr;
    host.services().ui->setSlider(*heli->slidval, 1.0f);
    for (int i = 0; i < 90; ++i) host.runtime().frame(kStep);  // take-off, engine up to speed
    host.services().ui->setSlider(*heli->slidval, 0.0f);
    heli->transform().setPosition({-8.0f, 5.0f, 6.0f});
    host.runtime().frame(kStep);
    return heli->IsStarted ? heli : nullptr;
}

void BM_HelicopterSprayingStep_Hover(benchmark::State& state) {
    engine::Host host(quietGameHost(), game::registerGameComponents);
    game::HeliController* heli = sprayingHelicopter(host);
    if (!heli) {
        state.SkipWithError("the helicopter is not spraying over the field");
        return;
    }
    for (auto _ : state) host.runtime().frame(kStep);
    if (!heli->IsStarted) state.SkipWithError("the spray stopped");
}
BENCHMARK(BM_HelicopterSprayingStep_Hover)->Unit(benchmark::kMicrosecond);

void BM_HelicopterSprayingStep_Lane(benchmark::State& state) {
    std::unique_ptr<engine::Host> host;
    game::HeliController* heli = nullptr;
    float z = 6.0f;
    int cells = 0;
    for (auto _ : state) {
        if (!heli || z > 42.0f) {
            // A fresh level each time the lane is flown: its cells are all standing again.
            state.PauseTiming();
            if (heli) cells += heli->counterOfProgress;
            host = std::make_unique<engine::Host>(quietGameHost(), game::registerGameComponents);
            heli = sprayingHelicopter(*host);
            z = 6.0f;
            state.ResumeTiming();
            if (!heli) {
                state.SkipWithError("the helicopter is not spraying over the field");
                return;
            }
        }
        heli->transform().setPosition({-8.0f, 5.0f, z});
        z += 0.2f;  // 10 m/s
        host->runtime().frame(kStep);
    }
    if (heli) cells += heli->counterOfProgress;
    state.counters["cells"] = cells;
}
BENCHMARK(BM_HelicopterSprayingStep_Lane)->Unit(benchmark::kMicrosecond);

}  // namespace
