// Physics components from a scene file: the registered names and fields, a grid of field cells and a
// body sweeping them.
#include "physics_fixture.h"

namespace physics_test {
namespace {

// Counts the field cells it enters and switches them off, as the working machines do.
class CellCounter : public engine::Component {
public:
    int counted = 0;
    void OnTriggerEnter(engine::Collider& other) override {
        if (other.gameObject().tag() != "field") return;
        other.gameObject().setActive(false);
        ++counted;
    }
};

TEST(PhysicsSceneFile, GridOfCellsIsSweptAndEachCellCountedOnce) {
    testing_support::SceneHarness harness([](engine::Registry& r) { r.add<CellCounter>("CellCounter"); });
    harness.host().setFrameDelta(0.02);
    harness.loadText(R"({"objects": [
        {"name": "Field", "grid": {"count": [6, 2], "spacing": [1, 1], "name": "field {i}",
            "template": {"name": "field", "tag": "field", "components": [
                {"type": "BoxCollider", "fields": {"size": [1, 0.2, 1], "isTrigger": true}}]}}},
        {"name": "Tractor", "position": [-3, 0.5, 0.5], "components": [
            {"type": "Rigidbody", "fields": {"mass": 800, "drag": 0, "useGravity": false,
                                             "constraints": ["freezePositionY", "freezeRotation"]}},
            {"type": "BoxCollider", "fields": {"size": [1, 1, 2]}},
            {"type": "CellCounter"}]},
        {"name": "Post", "position": [20, 0, 0], "components": [
            {"type": "CapsuleCollider", "fields": {"radius": 0.3, "height": 2, "direction": "y"}},
            {"type": "CylinderCollider", "enabled": false, "fields": {"radius": 1, "height": 0.5, "direction": "z"}}]}
    ]})");
    auto& tractor = harness.object("Tractor");
    auto& rb = *tractor.getComponent<engine::Rigidbody>();
    EXPECT_EQ(rb.constraints, engine::RigidbodyConstraints::FreezePositionY | engine::RigidbodyConstraints::FreezeRotation);
    rb.setVelocity({5, 3, 0});  // the frozen y drops the upward part
    harness.frames(100);
    EXPECT_EQ(tractor.getComponent<CellCounter>()->counted, 12);
    EXPECT_FLOAT_EQ(tractor.transform().position().y, 0.5f);
    EXPECT_FALSE(harness.object("Field/field 11").activeSelf());
    EXPECT_EQ(harness.host().services().physics->colliderCount(), 2u);  // the tractor and the capsule
}

}  // namespace
}  // namespace physics_test
