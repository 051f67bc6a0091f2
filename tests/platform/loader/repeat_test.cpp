// Grids and lists: how many copies, where they sit, what they are called.
#include <glm/gtc/epsilon.hpp>

#include "loader_fixture.h"

namespace loader_test {
namespace {

// Field covers naming, order and spacing, Empty a zero count, and Row the defaults when "name" and
// "spacing" are left out.
TEST_F(LoaderTest, GridLaysCellsOutRowByRow) {
    harness.loadText(R"({"objects": [
        {"name": "Field", "position": [10, 0, 0], "children": [{"name": "Fence"}],
         "grid": {"template": {"name": "Cell", "position": [0.5, 0, 0.5], "components": [{"type": "Probe"}]},
                  "count": [3, 2], "spacing": [2, 5], "name": "Cell {x}-{z} #{i}"}},
        {"name": "Empty", "grid": {"template": {"name": "Never"}, "count": [0, 4]}},
        {"name": "Row", "grid": {"template": {"name": "Plant {i}"}, "count": [2, 1]}}
    ]})");
    engine::Transform& field = object("Field").transform();
    // One written child plus 3 * 2 cells.
    ASSERT_EQ(field.childCount(), 7u);
    EXPECT_EQ(field.child(0)->object().name(), "Fence");  // written children come first
    const char* const names[] = {"Cell 0-0 #0", "Cell 1-0 #1", "Cell 2-0 #2", "Cell 0-1 #3", "Cell 1-1 #4", "Cell 2-1 #5"};
    for (int i = 0; i < 6; ++i) {
        const engine::SceneObject& cell = field.child(i + 1)->object();
        // x runs fastest. Cell 4 has x = 1 and z = 1, so it is named "Cell 1-1 #4" and sits at
        // (0.5 + 2, 0, 0.5 + 5) = (2.5, 0, 5.5). The template's own position is the offset of the
        // first cell.
        const int x = i % 3, z = i / 3;
        EXPECT_EQ(cell.name(), names[i]);
        EXPECT_EQ(cell.transform().localPosition(), glm::vec3(0.5f + 2 * x, 0, 0.5f + 5 * z));
        EXPECT_NE(cell.getComponent<Probe>(), nullptr);
    }
    // This is the world position of the last cell, x = 2 and z = 1: its local (4.5, 0, 5.5) plus
    // Field's (10, 0, 0).
    EXPECT_EQ(field.child(6)->position(), glm::vec3(10 + 4.5f, 0, 5.5f));
    // A zero on one axis gives no cells at all, even with 4 on the other, and the file still
    // loads.
    EXPECT_EQ(object("Empty").transform().childCount(), 0u);
    // Without a name pattern on the grid, {i} is filled in within the template's own name.
    EXPECT_EQ(object("Row").transform().child(1)->object().name(), "Plant 1");
    EXPECT_EQ(object("Row").transform().child(1)->localPosition(), glm::vec3(1, 0, 0));  // spacing defaults to 1
}

TEST_F(LoaderTest, ListPlacesCopiesAtItsPositions) {
    harness.loadText(R"({"objects": [
        {"name": "Coins", "list": {"template": {"name": "Coin", "rotation": [0, 45, 0]},
                                   "positions": [[1, 0, 0], [2, 0, 3]], "rotations": [[0, 90, 0], [10, 180, 0]],
                                   "name": "Coin {i}"}},
        {"name": "Posts", "list": {"template": {"name": "Post", "rotation": [0, 45, 0]}, "positions": [[0, 0, 7]]}}
    ]})");
    engine::Transform& coins = object("Coins").transform();
    // The number of copies is the number of positions; there is no separate count.
    ASSERT_EQ(coins.childCount(), 2u);
    EXPECT_EQ(coins.child(1)->object().name(), "Coin 1");
    EXPECT_EQ(coins.child(1)->localPosition(), glm::vec3(2, 0, 3));
    // A listed rotation replaces the template's and does not add to it: y is 90, not 45 + 90 =
    // 135.
    EXPECT_TRUE(glm::all(glm::epsilonEqual(coins.child(0)->localEulerAngles(), glm::vec3(0, 90, 0), 1e-3f)));
    // One orientation can be written as different Euler angles, so this also checks that they read
    // back in the form the file used.
    EXPECT_TRUE(glm::all(glm::epsilonEqual(coins.child(1)->localEulerAngles(), glm::vec3(10, 180, 0), 1e-3f)));
    // Without rotations a copy keeps the template's.
    engine::Transform& post = *object("Posts").transform().child(0);
    // With no pattern and no placeholder, the copy has the template's plain name, without an
    // index.
    EXPECT_EQ(post.object().name(), "Post");
    EXPECT_EQ(post.localPosition(), glm::vec3(0, 0, 7));
    EXPECT_TRUE(glm::all(glm::epsilonEqual(post.localEulerAngles(), glm::vec3(0, 45, 0), 1e-3f)));
}

TEST_F(LoaderTest, GridOfPrefabsKeepsEachCopysReferences) {
    harness.loadText(R"({"objects": [
        {"name": "Yard", "grid": {"template": {"prefab": "loader/crate"}, "count": [2, 2], "spacing": [3, 3],
                                  "name": "Crate {i}"}},
        {"name": "Pointer", "components": [{"type": "Probe", "fields": {"Target": "Yard/Crate 3/Lid"}}]}
    ]})");
    engine::Transform& yard = object("Yard").transform();
    ASSERT_EQ(yard.childCount(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        engine::SceneObject& crate = yard.child(i)->object();
        // The grid's pattern overrides the name that the prefab gives its root.
        EXPECT_EQ(crate.name(), "Crate " + std::to_string(i));
        EXPECT_EQ(crate.getComponent<Probe>()->Target.get(), &crate.transform().find("Lid")->object());
    }
    // The prefab root's own position is the cell's origin offset.
    EXPECT_EQ(yard.child(3)->localPosition(), glm::vec3(3, 1, 3));
    // The path uses a name that the grid generated, so the reference has to be resolved after the
    // cells exist and are named.
    EXPECT_EQ(probe("Pointer").Target.get(), &yard.child(3)->find("Lid")->object());
}

}  // namespace
}  // namespace loader_test
