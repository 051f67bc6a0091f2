// The field workload in plain Bullet, without the runtime: the yardstick for BM_FieldStep. The same
// cells in a never-stepped collision world (inserted in the same scrambled order), the same body in a dynamics world, and per step what the
// physics bridge does: set the velocity, one Bullet step, a contact test of the body against the
// cells, a sorted diff with the previous step, and each entered cell counted and taken out.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "field_workload.h"

namespace {

using field_bench::FieldLayout;

// Registration happens during static initialisation, and each run then builds its own PlainField
// from a FieldLayout. The loop drives the body along the path; Overlaps writes the indices of
// penetrated cells into the current list, which is diffed against the previous one. An index means
// the same cell in the layout, in cellObjects and in Bullet's user index. The group bit, 64, lies
// above Bullet's built-in filter groups, which end at 32.
constexpr int kGroupTrigger = 1 << 6;

btVector3 bt(const glm::vec3& v) { return {v.x, v.y, v.z}; }

// Both pointers must be set before a contact test. The group test replaces Bullet's default
// group-and-mask check, which would reject the cells because their mask is 0.
struct Overlaps : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* self = nullptr;
    std::vector<int>* found = nullptr;
    bool needsCollision(btBroadphaseProxy* proxy) const override { return proxy->m_collisionFilterGroup & kGroupTrigger; }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int, const btCollisionObjectWrapper* b, int,
                             int) override {
        // Bullet also reports points that merely touch or lie within the margin; only negative
        // distances are penetration.
        if (cp.getDistance() >= 0) return 0;
        // The body can arrive on either side of the pair. One cell can yield several points, so
        // the list may hold duplicates.
        const btCollisionObject* other = a->getCollisionObject() == self ? b->getCollisionObject() : a->getCollisionObject();
        found->push_back(other->getUserIndex());
        return 0;
    }
};

struct PlainField {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &config};
    btCollisionDispatcher cellDispatcher{&config};
    btDbvtBroadphase cellBroadphase;
    btCollisionWorld cells{&cellDispatcher, &cellBroadphase, &config};
    btBoxShape cellShape{bt(field_bench::kCellSize * 0.5f)};
    btBoxShape bodyShape{bt(field_bench::kBodySize * 0.5f)};
    std::vector<std::unique_ptr<btCollisionObject>> cellObjects;
    std::unique_ptr<btRigidBody> body;
    double createMs = 0;

    explicit PlainField(const FieldLayout& layout) {
        const auto start = std::chrono::steady_clock::now();
        dynamics.setGravity(btVector3(0, 0, 0));
        dynamics.setForceUpdateAllAabbs(false);
        // Skips the tree query for pairs at each insertion.
        cellBroadphase.m_deferedcollide = true;
        // Bullet takes the margin out of the box's half extents, so the outer size stays 1 x 0.2 x
        // 1.
        cellShape.setMargin(0.025f);
        cellObjects.resize(layout.count);
        for (int i : field_bench::scrambledOrder(layout.count)) {
            auto cell = std::make_unique<btCollisionObject>();
            cell->setCollisionShape(&cellShape);
            cell->setWorldTransform(btTransform(btQuaternion::getIdentity(), bt(layout.cell(i))));
            cell->setUserIndex(i);
            // The transform must be set by now: the bounds are computed on insertion and this
            // world is never stepped. Mask 0 keeps cells from pairing with each other.
            cells.addCollisionObject(cell.get(), kGroupTrigger, 0);
            cellObjects[i] = std::move(cell);
        }
        btVector3 inertia;
        bodyShape.calculateLocalInertia(1.0f, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &bodyShape, inertia);
        info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), bt(layout.at(0)));
        body = std::make_unique<btRigidBody>(info);
        body->setAngularFactor(btVector3(0, 0, 0));
        dynamics.addRigidBody(body.get());
        createMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    // The worlds hold raw pointers, so the objects leave them before the members are destroyed.
    // Cells taken out during the run have a null broadphase handle and are skipped.
    ~PlainField() {
        dynamics.removeRigidBody(body.get());
        for (auto& cell : cellObjects) {
            if (cell->getBroadphaseHandle()) cells.removeCollisionObject(cell.get());
        }
    }
};

void BM_PlainBulletFieldStep(benchmark::State& state) {
    const FieldLayout layout(static_cast<int>(state.range(0)), static_cast<field_bench::PathKind>(state.range(1)));
    PlainField field(layout);
    std::vector<int> previous, current, entered;
    Overlaps query;
    query.self = field.body.get();
    query.found = &current;
    int index = 0;
    int counted = 0;
    for (auto _ : state) {
        const btVector3& p = field.body->getWorldTransform().getOrigin();
        const glm::vec3 v = layout.velocity({p.x(), p.y(), p.z()}, index++);
        field.body->setLinearVelocity(bt(v));
        field.body->activate(true);
        // Zero substeps makes Bullet advance by exactly the given time, with no accumulator or
        // interpolation.
        field.dynamics.stepSimulation(field_bench::kStep, 0, field_bench::kStep);
        current.clear();
        field.cells.contactTest(field.body.get(), query);
        std::sort(current.begin(), current.end());
        current.erase(std::unique(current.begin(), current.end()), current.end());
        entered.clear();
        // Both lists must be sorted. With current {4, 5} and previous empty, both cells are
        // entered, then erased below, so previous stays empty.
        std::set_difference(current.begin(), current.end(), previous.begin(), previous.end(), std::back_inserter(entered));
        for (int cell : entered) {
            // Switched off at once, so it never stays or exits.
            field.cells.removeCollisionObject(field.cellObjects[cell].get());
            current.erase(std::lower_bound(current.begin(), current.end(), cell));
            ++counted;
        }
        std::swap(previous, current);
    }
    state.counters["cells"] = layout.count;
    state.counters["counted"] = counted;
    state.counters["create_ms"] = field.createMs;
    state.counters["peak_MB"] = field_bench::peakResidentMb();
}

void registerAll() {
    // Second argument: the path, 0 centred on a column, 1 with the body's sides on the cells' faces.
    for (int path : {0, 1}) {
        for (int n : {38, 1000, 10000, 100000}) {
            // The fixed iteration count covers the path once: 38 cells give side 7, 4 lanes,
            // length 54 and, at 0.16 units a step, 338 + 2 = 340 steps.
            benchmark::RegisterBenchmark("BM_PlainBulletFieldStep", BM_PlainBulletFieldStep)
                ->Args({n, path})
                ->Iterations(FieldLayout(n).steps())
                ->Unit(benchmark::kMicrosecond);
        }
    }
}

const int kRegistered = (registerAll(), 0);

}  // namespace
