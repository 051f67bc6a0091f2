// One frame of the runtime over a scene of 10 000 objects, each with one component that updates
// every frame: the cost of the frame walk itself (lifecycle dispatch over every component), with a
// trivial update and with one that turns its object as the game's spinning props do.
#include <benchmark/benchmark.h>

#include "platform/host/host.h"
#include "platform/object/component.h"
#include "platform/object/scene_object.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene.h"

namespace {

constexpr int kObjects = 10000;

class Counter : public engine::Component {
public:
    void Update() override { mElapsed += runtime().time().deltaTime(); }

private:
    float mElapsed = 0.0f;
};

class Spinner : public engine::Component {
public:
    void Update() override { transform().rotate({0.0f, 90.0f * runtime().time().deltaTime(), 0.0f}); }
};

template <class C>
void frameOfTenThousand(benchmark::State& state) {
    engine::HostOptions options;
    options.echoLog = false;
    options.seed = 1;
    engine::Host host(options);
    engine::Scene& scene = host.runtime().activeScene();
    for (int i = 0; i < kObjects; ++i) {
        engine::SceneObject& o = scene.createObject("Object " + std::to_string(i));
        o.transform().setPosition({static_cast<float>(i % 100), 0.0f, static_cast<float>(i / 100)});
        o.addComponent<C>();
    }
    host.frames(2);  // Start has run for everything; what follows are steady frames
    for (auto _ : state) host.runtime().frame(host.frameDelta());
    state.SetItemsProcessed(state.iterations() * kObjects);
}

BENCHMARK_TEMPLATE(frameOfTenThousand, Counter)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK_TEMPLATE(frameOfTenThousand, Spinner)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);

}  // namespace
