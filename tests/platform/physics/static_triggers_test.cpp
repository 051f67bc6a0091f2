// Triggers with no rigid body live in the static-trigger index, not in Bullet's collision world:
// every shape pairing, turned boxes, triggers moved after the index was built, and colliders that
// go between the index and the world when a rigid body comes or goes.
#include <random>
#include <set>

#include "physics_fixture.h"
#include "platform/physics/native.h"
#include "platform/physics/sphere_collider.h"
#include "platform/physics/static_trigger_index.h"

namespace physics_test {
namespace {

using engine::Collider;
using Lines = std::vector<std::string>;

enum class StaticShape { Box, Sphere, TurnedBox };

struct ShapePairing {
    const char* name;
    bool sphereMover;  // a 1 m sphere instead of a 1 m box
    StaticShape gate;  // a 2 m box, a sphere of radius 1, or the box turned 45 degrees about y
    int enterStep;
    int exitStep;
};

class StaticTriggerShapes : public PhysicsFixture, public testing::WithParamInterface<ShapePairing> {};

// The mover starts at x = 0 and goes at 10 m/s along x toward the gate at x = 5 (0.2 m a step).
// Square on, the shapes overlap from x = 3.6 (step 18) to 6.4, and are apart at step 33; turned, the
// gate reaches 1.41 m toward the mover, so from x = 3.2 (step 16) to 6.8, apart at step 35.
TEST_P(StaticTriggerShapes, EnterAndExitWhereTheShapesMeet) {
    const ShapePairing& p = GetParam();
    auto& tractor = object("Tractor", {0, 0, 0});
    auto& rb = tractor.addComponent<engine::Rigidbody>();
    rb.useGravity = false;
    rb.setVelocity({10, 0, 0});
    if (p.sphereMover) {
        tractor.addComponent<engine::SphereCollider>().radius = 0.5f;
    } else {
        box(tractor, glm::vec3(1.0f), false);
    }
    journal(tractor);
    auto& gate = object("Gate", {5, 0, 0});
    if (p.gate == StaticShape::Sphere) {
        auto sphere = std::make_unique<engine::SphereCollider>();
        sphere->radius = 1.0f;
        sphere->isTrigger = true;
        gate.addComponent(std::move(sphere));
    } else {
        box(gate, glm::vec3(2.0f), true);
        if (p.gate == StaticShape::TurnedBox) gate.transform().setEulerAngles({0, 45, 0});
    }

    int entered = 0, exited = 0;
    for (int step = 1; step <= 50; ++step) {
        const Lines seen = steps(1);
        if (countOf(seen, "Tractor enter Gate") == 1) entered = step;
        if (countOf(seen, "Tractor exit Gate") == 1) exited = step;
    }
    EXPECT_EQ(entered, p.enterStep);
    EXPECT_EQ(exited, p.exitStep);
}

INSTANTIATE_TEST_SUITE_P(Pairings, StaticTriggerShapes,
                         testing::Values(ShapePairing{"BoxIntoBox", false, StaticShape::Box, 18, 33},
                                         ShapePairing{"SphereIntoBox", true, StaticShape::Box, 18, 33},
                                         ShapePairing{"BoxIntoSphere", false, StaticShape::Sphere, 18, 33},
                                         ShapePairing{"SphereIntoSphere", true, StaticShape::Sphere, 18, 33},
                                         ShapePairing{"BoxIntoTurnedBox", false, StaticShape::TurnedBox, 16, 35}),
                         [](const testing::TestParamInfo<ShapePairing>& info) { return info.param.name; });

class StaticTriggerTest : public PhysicsFixture {};

// Enough far-away cells that the index sorts its entries under a tree; a trigger moved afterwards
// by game code is found where it now is, and no longer where it was.
TEST_F(StaticTriggerTest, TriggerMovedAfterTheIndexWasBuiltIsFoundWhereItIs) {
    for (int i = 0; i < 40; ++i) trigger("Far", {static_cast<float>(i), 0, 100}, glm::vec3(1.0f));
    mover("Tractor", {0, 0, 0}, {0, 0, 0});
    auto& zone = trigger("Zone", {10, 0, 0}, glm::vec3(1.0f));
    EXPECT_TRUE(steps(2).empty());
    zone.transform().setPosition({0.5f, 0, 0});
    EXPECT_EQ(steps(1), (Lines{"Tractor enter Zone", "Zone enter Tractor"}));
    zone.transform().setPosition({10, 0, 0});
    EXPECT_EQ(steps(1), (Lines{"Tractor exit Zone", "Zone exit Tractor"}));
    // One of the sorted cells moved into the tractor, then back out.
    auto& far = *scene().find("Far");
    far.transform().setPosition({-0.5f, 0, 0});
    EXPECT_EQ(steps(1), (Lines{"Far enter Tractor", "Tractor enter Far"}));
    far.transform().setPosition({0, 0, 100});
    EXPECT_EQ(steps(1), (Lines{"Far exit Tractor", "Tractor exit Far"}));
}

// A trigger follows the object it hangs under, and after it is hung under another object (one with
// no physics anywhere below it until then) it follows that one and no longer the first.
TEST_F(StaticTriggerTest, TriggerFollowsWhicheverParentItHangsUnder) {
    mover("Tractor", {0, 0, 0}, {0, 0, 0});
    auto& carrier = object("Carrier", {10, 0, 0});
    auto& crane = object("Crane", {20, 0, 0});
    object("Hook", {20, 0, 0}, &crane);
    auto& zone = trigger("Zone", {10, 0, 0}, glm::vec3(1.0f));
    zone.transform().setParent(&carrier.transform());
    EXPECT_TRUE(steps(2).empty());
    carrier.transform().setPosition({0.5f, 0, 0});
    EXPECT_EQ(steps(1), (Lines{"Tractor enter Zone", "Zone enter Tractor"}));

    zone.transform().setParent(&scene().find("Crane/Hook")->transform(), false);
    EXPECT_EQ(steps(1), (Lines{"Tractor exit Zone", "Zone exit Tractor"}));
    carrier.transform().setPosition({0, 0, 0});
    EXPECT_TRUE(steps(1).empty());
    crane.transform().setPosition({0.5f, 0, 0});
    EXPECT_EQ(steps(1), (Lines{"Tractor enter Zone", "Zone enter Tractor"}));
}

// A static trigger that gets a rigid body starts asking what it overlaps (a trigger sees solids);
// losing the body again, it goes back to being found by moving colliders only.
TEST_F(StaticTriggerTest, TriggerGainingAndLosingABodyChangesSides) {
    auto& zone = trigger("Zone", {0, 0, 0}, glm::vec3(2.0f));
    auto& post = object("Post", {0.5f, 0, 0});
    box(post, glm::vec3(0.5f), false);
    EXPECT_TRUE(steps(2).empty());  // two static colliders never report each other

    auto& rb = zone.addComponent<engine::Rigidbody>();
    rb.useGravity = false;
    rb.isKinematic = true;
    EXPECT_EQ(steps(1), (Lines{"Zone enter Post"}));

    scene().destroy(rb);
    steps(2);  // the body goes at the end of the frame
    mover("Tractor", {-0.5f, 0, 0}, {0, 0, 0});
    EXPECT_EQ(steps(1), (Lines{"Zone enter Tractor", "Tractor enter Zone"}));
}

// The index against a plain scan over the same boxes, through adds, removals, moves and rebuilds.
TEST(StaticTriggerIndexTest, FindsWhatAScanFindsThroughEveryChange) {
    constexpr int kColliders = 600;
    std::vector<std::unique_ptr<engine::BoxCollider>> colliders;
    std::vector<std::pair<btVector3, btVector3>> bounds(kColliders);
    std::vector<bool> inIndex(kColliders, false);
    for (int i = 0; i < kColliders; ++i) colliders.push_back(std::make_unique<engine::BoxCollider>());

    std::mt19937 random(7);
    std::uniform_real_distribution<float> place(0.0f, 40.0f), extent(0.1f, 3.0f);
    const auto randomBox = [&] {
        const btVector3 min(place(random), place(random) * 0.1f, place(random));
        return std::pair{min, min + btVector3(extent(random), extent(random), extent(random))};
    };
    engine::StaticTriggerIndex index;
    for (int round = 0; round < 300; ++round) {
        for (int change = 0; change < 20; ++change) {
            const int i = static_cast<int>(random() % kColliders);
            const auto box = randomBox();
            if (!inIndex[i]) {
                index.add(*colliders[i], box.first, box.second);
                bounds[i] = box;
                inIndex[i] = true;
            } else if (random() % 2 == 0) {
                index.remove(*colliders[i]);
                EXPECT_EQ(colliders[i]->native().indexSlot, -1);
                inIndex[i] = false;
            } else {
                index.move(*colliders[i], box.first, box.second);
                bounds[i] = box;
            }
        }
        if (round % 3 == 0) index.maintain();

        const auto probe = randomBox();
        std::set<const Collider*> expected, found;
        for (int i = 0; i < kColliders; ++i) {
            const auto& [min, max] = bounds[i];
            const bool apart = min.x() >= probe.second.x() || probe.first.x() >= max.x() || min.y() >= probe.second.y() ||
                               probe.first.y() >= max.y() || min.z() >= probe.second.z() || probe.first.z() >= max.z();
            if (inIndex[i] && !apart) expected.insert(colliders[i].get());
        }
        index.query(probe.first, probe.second, [&](Collider& c) { EXPECT_TRUE(found.insert(&c).second) << "found twice"; });
        ASSERT_EQ(found, expected) << "round " << round;
        ASSERT_EQ(index.size(), static_cast<std::size_t>(std::count(inIndex.begin(), inIndex.end(), true)));
    }
}

// Bounds that only touch a probe's are not overlaps, at the leaves and at the tree's nodes.
TEST(StaticTriggerIndexTest, TouchingBoundsAreNotFound) {
    std::vector<std::unique_ptr<engine::BoxCollider>> cells;
    engine::StaticTriggerIndex index;
    for (int i = 0; i < 100; ++i) {
        cells.push_back(std::make_unique<engine::BoxCollider>());
        const btVector3 min(static_cast<float>(i % 10), 0, static_cast<float>(i / 10));
        index.add(*cells.back(), min, min + btVector3(1, 1, 1));
    }
    index.maintain();
    int found = 0;
    index.query(btVector3(3, 0, 3), btVector3(5, 1, 5), [&](Collider&) { ++found; });
    EXPECT_EQ(found, 4);  // the 2 x 2 cells inside; the 12 around only touch
    found = 0;
    index.query(btVector3(10, 0, 0), btVector3(11, 1, 10), [&](Collider&) { ++found; });
    EXPECT_EQ(found, 0);
}

}  // namespace
}  // namespace physics_test
