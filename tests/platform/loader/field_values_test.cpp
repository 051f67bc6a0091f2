// Field values of every kind reach the components, and objects get their name, tag, flags and transform.
#include <glm/gtc/epsilon.hpp>

#include "loader_fixture.h"
#include "platform/assets/assets.h"

namespace loader_test {
namespace {

// Holder sets each registered Probe field and refers to Other, which comes after it in the text.
// Other sets two fields in a different notation and leaves the rest to their defaults.
TEST_F(LoaderTest, ObjectAndFieldValuesReachTheScene) {
    harness.loadText(R"({
      "comment": "every kind of value",
      "objects": [
        {"name": "Holder", "tag": "Player", "position": [1, 2, 3], "rotation": [30, 90, 0], "scale": [2, 2, 2],
         "components": [{"type": "Probe", "enabled": false, "fields": {
            "Flag": true, "Count": 7, "Speed": 2.5, "Label": "hello", "Offset": [1, -2, 0.5],
            "Tint": "#FF800040", "Target": "Other", "Anchor": "Other/Child", "Partner": "Other",
            "Points": ["Other", "Other/Child", null], "Numbers": [3, 1, 2], "Sprite": "Leaf"}}]},
        {"name": "Other", "active": false,
         "components": [{"type": "Probe", "fields": {"Tint": [0.5, 0.25, 1], "Count": 4.0}}],
         "children": [{"name": "Child"}]}
      ]})");

    engine::SceneObject& holder = object("Holder");
    EXPECT_EQ(holder.tag(), "Player");
    EXPECT_TRUE(holder.activeSelf());
    EXPECT_EQ(holder.transform().localPosition(), glm::vec3(1, 2, 3));
    EXPECT_TRUE(glm::all(glm::epsilonEqual(holder.transform().localEulerAngles(), glm::vec3(30, 90, 0), 1e-3f)));
    EXPECT_EQ(holder.transform().localScale(), glm::vec3(2, 2, 2));

    const Probe& p = probe("Holder");
    EXPECT_FALSE(p.enabled());
    EXPECT_TRUE(p.Flag);
    EXPECT_EQ(p.Count, 7);
    EXPECT_FLOAT_EQ(p.Speed, 2.5f);
    EXPECT_EQ(p.Label, "hello");
    EXPECT_EQ(p.Offset, glm::vec3(1, -2, 0.5f));
    // The text is read as red, green, blue, alpha: FF is 255, so 1.0; 80 is 128; 00 is 0; 40 is
    // 64, so alpha is 64/255.
    EXPECT_EQ(p.Tint, (engine::Color{1.0f, 128 / 255.0f, 0.0f, 64 / 255.0f}));
    // The field's type decides what a path yields: "Other" gives the object here but its Probe for
    // Partner, and Anchor gets the transform of the object at its path.
    EXPECT_EQ(p.Target.get(), &object("Other"));
    EXPECT_EQ(p.Anchor.get(), &object("Other/Child").transform());
    EXPECT_EQ(p.Partner.get(), &probe("Other"));
    ASSERT_EQ(p.Points.size(), 3u);
    EXPECT_EQ(p.Points[0].get(), &object("Other"));
    EXPECT_EQ(p.Points[1].get(), &object("Other/Child"));
    // A null entry becomes an empty reference but keeps its slot, which is why the size above is
    // 3.
    EXPECT_FALSE(p.Points[2]);
    EXPECT_EQ(p.Numbers, (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(p.Sprite, harness.host().assets().get<TestSprite>("Leaf"));

    engine::SceneObject& other = object("Other");
    EXPECT_FALSE(other.activeSelf());
    // Child does not set "active" itself; it is inactive because its parent is.
    EXPECT_FALSE(object("Other/Child").activeInHierarchy());
    EXPECT_EQ(other.tag(), "Untagged");
    // Three numbers leave alpha at 1.
    EXPECT_EQ(probe("Other").Tint, (engine::Color{0.5f, 0.25f, 1.0f, 1.0f}));
    // An int field accepts 4.0, since it has no fraction.
    EXPECT_EQ(probe("Other").Count, 4);
    // Fields a file does not name keep the component's defaults.
    EXPECT_EQ(probe("Other").Label, "");
}

TEST_F(LoaderTest, ComponentsWakeWithTheirReferencesInPlace) {
    // The target comes later in the file: references are resolved once every object exists.
    harness.loadText(R"({"objects": [
        {"name": "A", "components": [{"type": "Probe", "fields": {"Target": "B/C"}}]},
        {"name": "B", "children": [{"name": "C"}]}]})");
    // The count shows that Awake ran exactly once, and the recorded path that Target was already
    // set by then; an empty Target would have left "".
    EXPECT_EQ(probe("A").awakeCount, 1);
    EXPECT_EQ(probe("A").targetAtAwake, "B/C");
}

}  // namespace
}  // namespace loader_test
