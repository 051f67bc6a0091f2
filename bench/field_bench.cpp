// The field workload through the runtime: N field cells as scene objects with trigger box
// colliders, a harvester body whose component switches each cell off in its enter notification and
// counts it. One iteration is one fixed step (the physics hooks: sync, Bullet step, write-back,
// trigger queries, dispatch to components), driving the body along the whole lawn-mower path.
//
// Counters: cells counted (must equal N), scene creation time, the scene's heap when built and, for
// BM_FieldFrame, after its frames, the process's peak resident memory (run one N per process for a
// per-N figure). BM_FieldFrame times whole runtime
// frames (one fixed step each) over the first 1 000 steps: the frame's walks over every component
// come on top of the physics step.
//
//   field_bench --benchmark_filter='BM_FieldStep/100000/0' --benchmark_repetitions=5   (centred path)
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <chrono>
#include <memory>

#include "field_workload.h"
#include "platform/host/host.h"
#include "platform/object/component.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene.h"

namespace {

using field_bench::FieldLayout;

// What the cultivator does with a field cell: switch it off and count it.
class CellCounter : public engine::Component {
public:
    int counted = 0;
    void OnTriggerEnter(engine::Collider& other) override {
        if (other.gameObject().tag() != "field") return;
        other.gameObject().setActive(false);
        ++counted;
    }
};

double heapMb() {
    const auto info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

struct FieldScene {
    std::unique_ptr<engine::Host> host;
    engine::Rigidbody* body = nullptr;
    CellCounter* counter = nullptr;
    double createMs = 0;
    double heapBefore = 0;
    double heap = 0;

    explicit FieldScene(const FieldLayout& layout) {
        engine::HostOptions options;
        options.echoLog = false;
        options.seed = 1;
        host = std::make_unique<engine::Host>(options);
        host->setFrameDelta(field_bench::kStep);
        engine::Scene& scene = host->runtime().activeScene();
        heapBefore = heapMb();
        const auto start = std::chrono::steady_clock::now();
        engine::SceneObject& field = scene.createObject("Field");
        for (int i = 0; i < layout.count; ++i) {
            engine::SceneObject& cell = scene.createObject("field", &field);
            cell.setTag("field");
            cell.transform().setLocalPosition(layout.cell(i));
            auto box = std::make_unique<engine::BoxCollider>();
            box->size = field_bench::kCellSize;
            box->isTrigger = true;
            cell.addComponent(std::move(box));
        }
        engine::SceneObject& harvester = scene.createObject("Harvester");
        harvester.transform().setPosition(layout.at(0));
        body = &harvester.addComponent<engine::Rigidbody>();
        body->useGravity = false;
        body->constraints = engine::RigidbodyConstraints::FreezeRotation;
        auto box = std::make_unique<engine::BoxCollider>();
        box->size = field_bench::kBodySize;
        harvester.addComponent(std::move(box));
        counter = &harvester.addComponent<CellCounter>();
        host->services().physics->commitInserts();  // what the first step would do
        createMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        heap = heapMb() - heapBefore;
    }
};

void BM_FieldStep(benchmark::State& state) {
    const FieldLayout layout(static_cast<int>(state.range(0)), static_cast<field_bench::PathKind>(state.range(1)));
    FieldScene scene(layout);
    engine::PhysicsWorld& world = *scene.host->services().physics;
    int index = 0;
    for (auto _ : state) {
        // The driver, as a FixedUpdate would: velocity toward the next path point.
        scene.body->setVelocity(layout.velocity(scene.body->position(), index++));
        world.stepPhysics(field_bench::kStep);
        world.dispatchContacts();
    }
    state.counters["cells"] = layout.count;
    state.counters["counted"] = scene.counter->counted;
    state.counters["create_ms"] = scene.createMs;
    state.counters["scene_MB"] = scene.heap;
    state.counters["peak_MB"] = field_bench::peakResidentMb();
}

// Steers the harvester from its FixedUpdate, as game code does, for the whole-frame benchmark.
class PathDriver : public engine::Component {
public:
    const FieldLayout* layout = nullptr;
    int index = 0;
    void FixedUpdate() override {
        auto* rb = gameObject().getComponent<engine::Rigidbody>();
        rb->setVelocity(layout->velocity(rb->position(), index++));
    }
};

void BM_FieldFrame(benchmark::State& state) {
    const FieldLayout layout(static_cast<int>(state.range(0)), static_cast<field_bench::PathKind>(state.range(1)));
    FieldScene scene(layout);
    auto& driver = scene.body->gameObject().addComponent<PathDriver>();
    driver.layout = &layout;
    for (auto _ : state) scene.host->runtime().frame(field_bench::kStep);
    state.counters["counted"] = scene.counter->counted;
    state.counters["cells"] = layout.count;
    // The scene's heap as it plays: the frame walks have dropped the idle cells by now.
    state.counters["playing_MB"] = heapMb() - scene.heapBefore;
}

void registerAll() {
    // Second argument: the path, 0 centred on a column, 1 with the body's sides on the cells' faces.
    for (int path : {0, 1}) {
        for (int n : {38, 1000, 10000, 100000}) {
            const int steps = FieldLayout(n).steps();
            benchmark::RegisterBenchmark("BM_FieldStep", BM_FieldStep)->Args({n, path})->Iterations(steps)->Unit(benchmark::kMicrosecond);
            benchmark::RegisterBenchmark("BM_FieldFrame", BM_FieldFrame)->Args({n, path})->Iterations(1000)->Unit(benchmark::kMicrosecond);
        }
    }
}

const int kRegistered = (registerAll(), 0);

}  // namespace
