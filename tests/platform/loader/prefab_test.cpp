// Prefab entries: what an entry overrides and adds, nested prefabs, and prefabs made at run time.
#include "loader_fixture.h"
#include "platform/runtime/runtime.h"

namespace loader_test {
namespace {

// Lists direct children only, in their stored order, so tests can check order as well as presence.
std::vector<std::string> childNames(engine::SceneObject& o) {
    std::vector<std::string> out;
    for (engine::Transform* child : o.transform().children()) out.push_back(child->object().name());
    return out;
}

TEST_F(LoaderTest, PrefabEntryOverridesAndAdds) {
    // In "set", the outer key is a path inside the prefab, with "" for its root; below it come the
    // component type and then the field.
    harness.loadText(R"({"objects": [
        {"name": "Holder"},
        {"prefab": "loader/crate"},
        {"prefab": "loader/crate", "name": "Big", "tag": "Heavy", "active": false, "position": [5, 0, 0],
         "components": [{"type": "Marker"}],
         "children": [{"name": "Sticker"}],
         "set": {"": {"Probe": {"Speed": 9, "Target": "Holder"}}, "Lid": {"Probe": {"Count": 3}}}}
    ]})");
    // An entry with nothing to override is the prefab as written.
    engine::SceneObject& plain = object("Crate");
    // These values come from the crate prefab's own file, so a change there has to be matched
    // here.
    EXPECT_EQ(plain.tag(), "Box");
    EXPECT_EQ(plain.transform().localPosition(), glm::vec3(0, 1, 0));
    EXPECT_FLOAT_EQ(probe("Crate").Speed, 1.0f);
    EXPECT_EQ(probe("Crate").Target.get(), &object("Crate/Lid"));
    EXPECT_EQ(probe("Crate/Lid").Count, 1);

    engine::SceneObject& big = object("Big");
    EXPECT_EQ(big.tag(), "Heavy");
    EXPECT_FALSE(big.activeSelf());
    // The entry's position replaces the prefab's (0, 1, 0) and is not added to it, or y would be
    // 1.
    EXPECT_EQ(big.transform().localPosition(), glm::vec3(5, 0, 0));
    // The entry's Marker is appended after the prefab's own Probe. The size is asserted because
    // the next lines index the list.
    ASSERT_EQ(big.components().size(), 2u);
    EXPECT_NE(dynamic_cast<Probe*>(big.components()[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<Marker*>(big.components()[1].get()), nullptr);
    EXPECT_EQ(childNames(big), (std::vector<std::string>{"Lid", "Sticker"}));
    // "set" changes the named fields only; its reference is a scene path and replaces the prefab's.
    EXPECT_FLOAT_EQ(probe("Big").Speed, 9.0f);
    EXPECT_EQ(probe("Big").Label, "crate");
    EXPECT_EQ(probe("Big").Target.get(), &object("Holder"));
    // The plain crate's Lid still counts 1 above, so the override touched only this copy.
    EXPECT_EQ(probe("Big/Lid").Count, 3);
}

TEST_F(LoaderTest, NestedAndVariantPrefabs) {
    harness.loadText(R"({"objects": [{"prefab": "loader/crate_stack"}, {"prefab": "loader/red_crate"}]})");
    EXPECT_EQ(childNames(object("Stack")), (std::vector<std::string>{"Bottom", "Top"}));
    // The outer prefab's reference reaches into a nested crate, while the two crates below each
    // keep pointing at their own Lid.
    EXPECT_EQ(probe("Stack").Target.get(), &object("Stack/Top/Lid"));
    EXPECT_EQ(probe("Stack/Bottom").Target.get(), &object("Stack/Bottom/Lid"));
    EXPECT_EQ(probe("Stack/Top").Target.get(), &object("Stack/Top/Lid"));
    EXPECT_EQ(object("Stack/Top").transform().localPosition(), glm::vec3(0, 2, 0));
    // A prefab whose root is another prefab: its own name and "set" on top of the inner one.
    EXPECT_EQ(probe("RedCrate").Label, "red");
    EXPECT_EQ(probe("RedCrate").Target.get(), &object("RedCrate/Lid"));
    EXPECT_EQ(object("RedCrate").tag(), "Box");
}

TEST_F(LoaderTest, InstantiatedPrefabWakesWithFieldsInPlace) {
    harness.loadText(R"({"objects": [{"name": "Shelf", "position": [0, 3, 0]}]})");
    // A frame runs first, so the prefab is added to a scene that is already running.
    harness.frames(1);
    engine::SceneObject& crate =
        loader().instantiatePrefab("loader/crate", harness.scene(), glm::vec3(1, 2, 3), glm::quat(1, 0, 0, 0), &object("Shelf"));
    EXPECT_EQ(crate.parent(), &object("Shelf"));
    // The position passed in is a world position, even with a parent: Shelf sits at y = 3, so the
    // crate's local y has to be 2 - 3 = -1.
    EXPECT_EQ(crate.transform().position(), glm::vec3(1, 2, 3));
    const Probe& p = *crate.getComponent<Probe>();
    // No frame has run since the call, so Awake ran inside instantiatePrefab.
    EXPECT_EQ(p.awakeCount, 1);
    // The path starts with Shelf, so the crate already had its parent when it woke, not just its
    // fields.
    EXPECT_EQ(p.targetAtAwake, "Shelf/Crate/Lid");
    EXPECT_EQ(crate.transform().find("Lid")->object().getComponent<Probe>()->awakeCount, 1);

    // Two copies are independent.
    engine::SceneObject& second = loader().instantiatePrefab("loader/crate", harness.scene());
    // The reference must lead to this copy's Lid, not to that of the crate made earlier from the
    // same prefab.
    EXPECT_EQ(second.getComponent<Probe>()->Target.get(), &second.transform().find("Lid")->object());
}

TEST_F(LoaderTest, FailedInstantiationLeavesNothing) {
    harness.loadText(R"({"objects": [{"name": "Ground"}]})");
    harness.frames(1);
    // The baseline is taken after a frame, and so is the count compared with it below.
    const std::size_t before = harness.scene().objectCount();
    for (const std::string name : {"loader/broken_ref", "loader/missing", "../outside", "loader/cycle_a"}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(loader().instantiatePrefab(name, harness.scene()), engine::SceneLoadError);
    }
    harness.frames(1);
    EXPECT_EQ(harness.scene().objectCount(), before);
    // The loop above checks only that an exception is thrown. This second attempt compares the
    // full problem list, so an extra line would fail as well; FAIL ends the test if nothing is
    // thrown.
    try {
        loader().instantiatePrefab("loader/broken_ref", harness.scene());
        FAIL();
    } catch (const engine::SceneLoadError& e) {
        EXPECT_EQ(e.problems, (std::vector<std::string>{
                                  "data/prefabs/loader/broken_ref.json: Broken: Probe.Target: no object 'Missing/Part' in the prefab"}));
    }
}

}  // namespace
}  // namespace loader_test
