// References by path: scene paths from a root, single names depth first, and prefab-relative paths
// that resolve inside each copy of the prefab.
#include "loader_fixture.h"

namespace loader_test {
namespace {

TEST_F(LoaderTest, ScenePathsAndSingleNames) {
    harness.loadText(R"({"objects": [
        {"name": "Probe", "components": [{"type": "Probe", "fields": {
            "Target": "Twin/Leaf", "Anchor": "Leaf", "Points": ["Deep", "Twin", "Twin/Extra"]}}]},
        {"name": "Twin", "children": [{"name": "Branch", "children": [{"name": "Leaf"}, {"name": "Deep"}]}]},
        {"name": "Twin", "children": [{"name": "Leaf"}, {"name": "Extra"}]}
    ]})");
    const auto& roots = harness.scene().roots();
    ASSERT_EQ(roots.size(), 3u);
    engine::SceneObject& firstTwin = *roots[1];
    engine::SceneObject& secondTwin = *roots[2];
    const Probe& p = probe("Probe");
    // A path tries each root of that name, as Scene::find does: only the second Twin has a direct Leaf.
    EXPECT_EQ(p.Target.get(), &secondTwin.transform().find("Leaf")->object());
    // A single name is the first object of that name, depth first.
    EXPECT_EQ(&p.Anchor->object(), &firstTwin.transform().find("Branch/Leaf")->object());
    EXPECT_EQ(p.Points[0].get(), &firstTwin.transform().find("Branch/Deep")->object());
    EXPECT_EQ(p.Points[1].get(), &firstTwin);
    EXPECT_EQ(p.Points[2].get(), &secondTwin.transform().find("Extra")->object());
    // The loader's lookup agrees with the scene's own.
    EXPECT_EQ(p.Target.get(), harness.scene().find("Twin/Leaf"));
    EXPECT_EQ(&p.Anchor->object(), harness.scene().find("Leaf"));
}

TEST_F(LoaderTest, PrefabReferencesStayInsideTheirCopy) {
    harness.loadText(R"({"objects": [
        {"prefab": "loader/cart", "name": "CartA"},
        {"name": "Yard", "children": [{"prefab": "loader/cart", "name": "CartB", "position": [4, 0, 0]}]},
        {"name": "Watcher", "components": [{"type": "Probe", "fields": {"Target": "Yard/CartB/Wheels/FL", "Anchor": "Body"}}]}
    ]})");
    for (const std::string root : {"CartA", "Yard/CartB"}) {
        SCOPED_TRACE(root);
        engine::SceneObject& cart = object(root);
        const Probe& p = probe(root);
        EXPECT_EQ(p.Target.get(), &cart);
        EXPECT_EQ(&p.Anchor->object(), &object(root + "/Wheels/FL"));
        EXPECT_EQ(p.Partner.get(), &probe(root + "/Body"));
        ASSERT_EQ(p.Points.size(), 3u);
        EXPECT_EQ(p.Points[0].get(), &object(root + "/Wheels"));
        EXPECT_EQ(p.Points[1].get(), &object(root + "/Wheels/FR"));
        EXPECT_EQ(p.Points[2].get(), &object(root + "/Wheels/FL"));
        EXPECT_EQ(probe(root + "/Body").Target.get(), &object(root + "/Wheels/FR"));
    }
    // A scene file reaches into a placed prefab with a scene path; a single name is the first depth first.
    EXPECT_EQ(probe("Watcher").Target.get(), &object("Yard/CartB/Wheels/FL"));
    EXPECT_EQ(&probe("Watcher").Anchor->object(), &object("CartA/Body"));
}

TEST_F(LoaderTest, ManyCellsReferringToEachOtherResolve) {
    // Lookups go through an index: a large grid whose cells all name other objects still resolves
    // every reference to the right object.
    harness.loadText(R"({"objects": [
        {"name": "Field", "grid": {"count": [40, 25], "spacing": [1, 1], "name": "Cell {i}",
          "template": {"name": "Cell", "components": [{"type": "Probe", "fields": {
              "Target": "Field/Cell 999", "Anchor": "Cell 0", "Partner": "Field/Cell 500"}}]}}}
    ]})");
    engine::SceneObject& field = object("Field");
    ASSERT_EQ(field.transform().childCount(), 1000u);
    for (std::size_t i : {0u, 321u, 999u}) {
        const Probe& p = *field.transform().child(i)->object().getComponent<Probe>();
        EXPECT_EQ(p.Target.get(), &field.transform().child(999)->object());
        EXPECT_EQ(&p.Anchor->object(), &field.transform().child(0)->object());
        EXPECT_EQ(p.Partner.get(), field.transform().child(500)->object().getComponent<Probe>());
    }
}

}  // namespace
}  // namespace loader_test
