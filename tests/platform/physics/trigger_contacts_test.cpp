// Trigger enter, stay and exit; colliders switched off, disabled or destroyed while touching; child
// colliders; the order of delivery.
#include "physics_fixture.h"

#include "platform/core/log.h"
#include "platform/physics/sphere_collider.h"

namespace physics_test {
namespace {

using engine::Collider;
using Lines = std::vector<std::string>;

class TriggerTest : public PhysicsFixture {};

// A 1 m box at 10 m/s along x crosses a 2 m trigger centred at x = 5: the shapes overlap from the
// step that ends at x = 3.6 (step 18) to the one that ends at x = 6.4 (step 32).
TEST_F(TriggerTest, BodyCrossingATriggerEntersStaysEveryStepAndExitsOnce) {
    mover("Tractor", {0, 0, 0}, {10, 0, 0});
    trigger("Gate", {5, 0, 0}, glm::vec3(2.0f));

    EXPECT_TRUE(steps(17).empty());
    EXPECT_EQ(steps(1), (Lines{"Tractor enter Gate", "Gate enter Tractor"}));
    const Lines inside = steps(14);
    EXPECT_EQ(countOf(inside, "Tractor stay Gate"), 14);
    EXPECT_EQ(countOf(inside, "Gate stay Tractor"), 14);
    EXPECT_EQ(inside.size(), 28u);
    EXPECT_EQ(steps(1), (Lines{"Tractor exit Gate", "Gate exit Tractor"}));
    EXPECT_TRUE(steps(20).empty());
}

TEST_F(TriggerTest, TheOtherColliderTellsWhetherItIsATrigger) {
    auto& rb = mover("Tractor", {0, 0, 0}, {0, 0, 0});
    auto& sensor = object("Sensor", {0, 0, 0}, &rb.gameObject());
    box(sensor, glm::vec3(1.0f), true);
    trigger("Cell", {0.2f, 0, 0}, glm::vec3(1.0f));
    auto& solid = object("Post", {-0.2f, 0, 0});
    box(solid, glm::vec3(0.5f), false);

    std::vector<std::pair<std::string, bool>> seen;  // (other, other is a trigger) as the cell sees them
    scene().find("Cell")->getComponent<Journal>()->onEnter = [&](Collider& other) {
        seen.emplace_back(other.gameObject().name(), other.isTrigger);
    };
    steps(1);
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, bool>>{{"Tractor", false}, {"Sensor", true}}));
    // The body's trigger also reports the static solid post (a trigger sees solids; a solid sees
    // only triggers), and two static colliders never report each other.
    EXPECT_EQ(countOf(lines, "Tractor enter Post"), 1);
    EXPECT_EQ(countOf(lines, "Cell enter Post"), 0);
}

// Two bodies: one's solid box and the trigger the other carries report each other, as do the two
// bodies' triggers, and a body's own trigger never reports its box.
TEST_F(TriggerTest, ASolidColliderAndAnotherBodysTriggerReportEachOther) {
    auto& tractor = mover("Tractor", {0, 0, 0}, {0, 0, 0});
    box(object("Own", {0, 0, 0}, &tractor.gameObject()), glm::vec3(1.0f), true);
    auto& trailer = mover("Trailer", {5, 0, 0}, {-10, 0, 0});
    auto& hitch = object("Hitch", {5, 0, 0}, &trailer.gameObject());
    box(hitch, glm::vec3(3.0f, 1.0f, 1.0f), true);  // reaches 1.5 m ahead of the trailer's box
    journal(hitch);
    // The trailer closes at 10 m/s: the hitch reaches the tractor's box once the trailer is within
    // 2 m (step 16), the two boxes would only touch at 1 m (step 20).
    // Each pair reaches the colliders' objects and their bodies': the tractor's box and the hitch,
    // then the tractor's own trigger and the hitch.
    EXPECT_TRUE(steps(15).empty());
    EXPECT_EQ(steps(1), (Lines{"Tractor enter Hitch", "Hitch enter Tractor", "Trailer enter Tractor", "Tractor enter Hitch",
                               "Hitch enter Own", "Trailer enter Own"}));
    EXPECT_EQ(countOf(steps(3), "Tractor enter Own"), 0);
}

// Two bodies far from where they joined the world meet: a truck's trigger and a harvester's box,
// both moving, report each other the step they first overlap.
TEST_F(TriggerTest, MovingBodiesFindEachOthersCollidersWhereTheyAreNow) {
    mover("Harvester", {0, 0, 0}, {10, 0, 0});
    auto& truck = mover("Truck", {30.1f, 0, 0}, {-10, 0, 0});
    auto& bed = object("Bed", {30.1f, 0, 0}, &truck.gameObject());
    box(bed, glm::vec3(3.0f, 1.0f, 1.0f), true);  // reaches 1.5 m ahead of the truck's box
    journal(bed);
    // Closing at 20 m/s, the bed reaches the harvester's box once the two are within 2 m: step 71.
    EXPECT_EQ(countOf(steps(70), "Bed enter Harvester"), 0);
    const Lines met = steps(1);
    EXPECT_EQ(countOf(met, "Bed enter Harvester"), 1);
    EXPECT_EQ(countOf(met, "Harvester enter Bed"), 1);
}

// A field cell switched off (or destroyed, or its collider disabled) inside the enter notification
// is not reported again, gets no exit, and nothing is logged as an error.
struct SwitchOffCase {
    const char* name;
    std::function<void(engine::Scene&, Collider&)> react;
};

class SwitchedOffInsideEnter : public PhysicsFixture, public testing::WithParamInterface<SwitchOffCase> {};

TEST_P(SwitchedOffInsideEnter, IsNotReportedAgainAndGetsNoExit) {
    // Three fixed steps per frame, so a destroyed cell stays in the scene for two more steps.
    harness.host().setFrameDelta(0.06);
    auto& rb = mover("Harvester", {-2, 0, 0}, {8, 0, 0});
    for (int i = 0; i < 5; ++i) trigger("field" + std::to_string(i), {static_cast<float>(i), 0, 0}, {1, 0.2f, 1});
    int counted = 0;
    rb.gameObject().getComponent<Journal>()->onEnter = [&](Collider& cell) {
        ++counted;
        GetParam().react(scene(), cell);
    };

    const std::size_t logged = harness.host().log().tail().totalWritten();
    const Lines all = steps(20);
    EXPECT_EQ(counted, 5);
    for (int i = 0; i < 5; ++i) {
        const std::string cell = "field" + std::to_string(i);
        EXPECT_EQ(countOf(all, "Harvester enter " + cell), 1) << cell;
        EXPECT_EQ(countOf(all, "Harvester stay " + cell), 0) << cell;
        EXPECT_EQ(countOf(all, "Harvester exit " + cell), 0) << cell;
    }
    EXPECT_EQ(harness.host().log().tail().totalWritten(), logged);  // nothing went wrong, nothing was logged
}

INSTANTIATE_TEST_SUITE_P(Cells, SwitchedOffInsideEnter,
                         testing::Values(SwitchOffCase{"SwitchedOff", [](engine::Scene&, Collider& c) { c.gameObject().setActive(false); }},
                                         SwitchOffCase{"Destroyed", [](engine::Scene& s, Collider& c) { s.destroy(c.gameObject()); }},
                                         SwitchOffCase{"ColliderDisabled", [](engine::Scene&, Collider& c) { c.setEnabled(false); }}),
                         [](const testing::TestParamInfo<SwitchOffCase>& info) { return info.param.name; });

TEST_F(TriggerTest, ColliderSwitchedBackOnWhileOverlappingEntersAfresh) {
    mover("Tractor", {0, 0, 0}, {0, 0, 0});
    auto& zone = trigger("Zone", {0, 0, 0}, glm::vec3(3.0f));
    steps(2);
    zone.setActive(false);
    EXPECT_TRUE(steps(2).empty());  // no exit, no stay
    zone.setActive(true);
    EXPECT_EQ(steps(1), (Lines{"Tractor enter Zone", "Zone enter Tractor"}));
}

TEST_F(TriggerTest, InactiveBodyLeavesTheWorldAndComesBackWhenSwitchedOn) {
    auto& rb = mover("Tractor", {0, 0, 0}, {0, 0, 0});
    trigger("Zone", {0, 0, 0}, glm::vec3(3.0f));
    steps(1);
    rb.gameObject().setActive(false);
    EXPECT_TRUE(steps(3).empty());
    EXPECT_EQ(world().bodyCount(), 0u);
    rb.gameObject().setActive(true);
    EXPECT_EQ(steps(1), (Lines{"Tractor enter Zone", "Zone enter Tractor"}));
    EXPECT_EQ(world().bodyCount(), 1u);
}

TEST_F(TriggerTest, BodyDestroyedInsideAZoneLeavesNoGhostOnTheZone) {
    harness.host().setFrameDelta(0.06);  // three steps per frame: the body lingers until the frame ends
    auto& rb = mover("Truck", {0, 0, 0}, {0, 0, 0});
    trigger("Truckotruck", {0, 0, 0}, glm::vec3(3.0f));
    steps(1);
    scene().destroy(rb.gameObject());
    EXPECT_TRUE(steps(2).empty());  // no stay while it lingers, no exit once it is gone
    EXPECT_EQ(world().bodyCount(), 0u);
}

// A collider on a child object belongs to the nearest rigid body above it: it moves with the body and
// its contacts reach the body's object as well as its own.
TEST_F(TriggerTest, ChildColliderContactsReachTheBodysObject) {
    auto& heli = object("Heli", {0, 0, 0});
    auto& rb = heli.addComponent<engine::Rigidbody>();
    rb.useGravity = false;
    rb.setVelocity({10, 0, 0});
    journal(heli);
    auto& pivot = object("Pivot", {0, 2, 0}, &heli);   // no collider of its own
    auto& rotor = object("Rotor", {0, 3, 0}, &pivot);  // positions are world positions
    box(rotor, {2, 0.2f, 2}, true);
    journal(rotor);
    trigger("Tree", {5, 3, 0}, glm::vec3(1.0f));

    const Lines all = steps(25);
    EXPECT_EQ(countOf(all, "Rotor enter Tree"), 1);
    EXPECT_EQ(countOf(all, "Heli enter Tree"), 1);
    EXPECT_EQ(countOf(all, "Tree enter Rotor"), 1);
    EXPECT_EQ(rotor.getComponent<engine::BoxCollider>()->attachedRigidbody(), &rb);
    EXPECT_NEAR(rotor.transform().position().x, heli.transform().position().x, 1e-4);
}

TEST_F(TriggerTest, DisablingABoxColliderEndsItsContactsAndEnablingRestartsThem) {
    auto& rb = mover("Tractor", {0, 0, 0}, {0, 0, 0});
    trigger("Zone", {0, 0, 0}, glm::vec3(3.0f));
    auto& collider = *rb.gameObject().getComponent<engine::BoxCollider>();
    steps(1);
    collider.setEnabled(false);
    EXPECT_FALSE(collider.inWorld());
    EXPECT_TRUE(steps(2).empty());
    collider.setEnabled(true);
    EXPECT_EQ(steps(1), (Lines{"Tractor enter Zone", "Zone enter Tractor"}));
}

// Several contacts in one step arrive in the order their colliders were created, exits before
// enters before stays, and a handler may switch off or destroy colliders that are still to be
// reported and ask for a scene load.
TEST_F(TriggerTest, DeliveryOrderIsFixedAndSurvivesHandlersThatChangeTheScene) {
    auto& rb = mover("Tractor", {0, 0, 0}, {0, 0, 0});
    trigger("C", {0.3f, 0, 0}, glm::vec3(1.0f));
    trigger("A", {-0.3f, 0, 0}, glm::vec3(1.0f));
    trigger("B", {0, 0.3f, 0}, glm::vec3(1.0f));
    trigger("Old", {5, 0, 0}, glm::vec3(1.0f));
    rb.gameObject().transform().setPosition({5, 0, 0});
    steps(1);
    rb.gameObject().transform().setPosition({0, 0, 0});
    EXPECT_EQ(steps(1), (Lines{"Tractor exit Old", "Old exit Tractor", "Tractor enter C", "C enter Tractor", "Tractor enter A",
                               "A enter Tractor", "Tractor enter B", "B enter Tractor"}));

    trigger("D", {0, -0.3f, 0}, glm::vec3(1.0f));
    trigger("E", {0, 0, 0.3f}, glm::vec3(1.0f));
    rb.gameObject().getComponent<Journal>()->onEnter = [&](Collider&) {
        scene().destroy(*scene().find("E"));
        scene().find("C")->setActive(false);
        harness.runtime().loadScene("elsewhere");
    };
    const Lines next = steps(1);
    EXPECT_EQ(next, (Lines{"Tractor enter D", "D enter Tractor", "Tractor stay A", "A stay Tractor", "Tractor stay B", "B stay Tractor"}));
}

}  // namespace
}  // namespace physics_test
