// Solid collisions: begin and continue, contact points, child colliders, and what a collider that is
// switched off while touching reports.
#include "physics_fixture.h"

namespace physics_test {
namespace {

using Lines = std::vector<std::string>;

class CollisionTest : public PhysicsFixture {
protected:
    engine::SceneObject& ground() {
        auto& g = object("Ground", {0, -0.5f, 0});
        box(g, {20, 1, 20}, false);
        journal(g);
        return g;
    }
    engine::Rigidbody& dropped(const std::string& name, const glm::vec3& position) {
        auto& o = object(name, position);
        auto& rb = o.addComponent<engine::Rigidbody>();
        box(o, glm::vec3(1.0f), false);
        journal(o);
        return rb;
    }
};

TEST_F(CollisionTest, FallingBoxBeginsOnceThenContinuesWithContactPoints) {
    ground();
    auto& crate = dropped("Crate", {0, 1.0f, 0});
    const Lines all = steps(100);
    EXPECT_EQ(countOf(all, "Crate hit Ground"), 1);
    EXPECT_EQ(countOf(all, "Ground hit Crate"), 1);
    EXPECT_GT(countOf(all, "Crate touch Ground"), 50);  // resting contact continues every step
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f);

    const engine::Collision& hit = crate.gameObject().getComponent<Journal>()->collisions.at(0);
    ASSERT_GT(hit.contactCount(), 0u);
    EXPECT_EQ(hit.rigidbody, nullptr);                 // the ground is static
    EXPECT_NEAR(hit.contact(0).normal.y, 1.0f, 1e-3);  // toward the crate
    EXPECT_NEAR(hit.contact(0).point.y, 0.0f, 0.05f);
    EXPECT_LT(hit.relativeVelocity.y, -1.0f);  // it was falling onto the ground
    const engine::Collision& seenByGround = scene().find("Ground")->getComponent<Journal>()->collisions.at(0);
    EXPECT_NEAR(seenByGround.contact(0).normal.y, -1.0f, 1e-3);
    EXPECT_EQ(seenByGround.rigidbody, &crate);
}

TEST_F(CollisionTest, ChildSolidColliderReportsToTheBodysObject) {
    ground();
    auto& truck = object("Truck", {0, 2, 0});
    truck.addComponent<engine::Rigidbody>();
    journal(truck);
    auto& bumper = object("Bumper", {0, 1.5f, 0}, &truck);
    auto& bumperBox = box(bumper, glm::vec3(1.0f), false);
    const Lines all = steps(100);
    EXPECT_EQ(countOf(all, "Truck hit Ground"), 1);
    EXPECT_EQ(countOf(all, "Ground hit Bumper"), 1);
    const engine::Collision& hit = truck.getComponent<Journal>()->collisions.at(0);
    EXPECT_EQ(hit.contact(0).thisCollider, &bumperBox);
    EXPECT_NEAR(bumper.transform().position().y, 0.5f, 0.02f);  // the body rests on its child's box
}

// A collider that joined the world before the body on its object (component order in a scene file)
// moves over to the body at the next step.
TEST_F(CollisionTest, ColliderAddedBeforeItsBodyMovesWithTheBody) {
    ground();
    auto& crate = object("Crate", {0, 3, 0});
    auto& box = this->box(crate, glm::vec3(1.0f), false);
    journal(crate);
    EXPECT_EQ(box.attachedRigidbody(), nullptr);
    auto& rb = crate.addComponent<engine::Rigidbody>();
    const Lines all = steps(100);
    EXPECT_EQ(box.attachedRigidbody(), &rb);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f);
    EXPECT_EQ(countOf(all, "Crate hit Ground"), 1);
}

// What the game does at a barrier: in the collision begin it disables its own box collider and
// freezes the body's position. The body stays where it hit; no ghost contact follows.
TEST_F(CollisionTest, BodyThatSwitchesItsColliderOffOnImpactStaysAndReportsNothingMore) {
    auto& barrier = object("Barrier", {3, 0, 0});
    box(barrier, {1, 3, 3}, false);
    auto& car = mover("Car", {0, 0, 0}, {5, 0, 0});
    struct StopAtBarrier : engine::Component {
        void OnCollisionEnter(const engine::Collision&) override {
            gameObject().getComponent<engine::BoxCollider>()->setEnabled(false);
            gameObject().getComponent<engine::Rigidbody>()->setConstraints(engine::RigidbodyConstraints::FreezePosition);
        }
    };
    car.gameObject().addComponent<StopAtBarrier>();
    Lines all = steps(40);
    EXPECT_EQ(countOf(all, "Car hit Barrier"), 1);
    EXPECT_EQ(countOf(all, "Car touch Barrier"), 0);
    const float x = car.transform().position().x;
    EXPECT_GT(x, 1.8f);
    EXPECT_LT(x, 2.3f);
    steps(50);
    EXPECT_FLOAT_EQ(car.transform().position().x, x);
    EXPECT_TRUE(lines.empty());
}

}  // namespace
}  // namespace physics_test
