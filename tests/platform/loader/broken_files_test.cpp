// Broken scene files: each is rejected whole, with a line naming the file, the object and the field.
#include "loader_fixture.h"
#include "platform/core/log.h"
#include "platform/runtime/runtime.h"

namespace loader_test {
namespace {

// One row per mistake. The pointers refer to string literals, which live for the whole program, so
// the rows can be copied freely by the test framework.
struct BrokenCase {
    const char* what;
    const char* json;
    const char* message;  // a fragment of one of the problem lines
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// BrokenCase. Without it a failing row would be printed as raw bytes.
void PrintTo(const BrokenCase& c, std::ostream* out) { *out << c.what; }

// The fragments show how a place is named: by index as long as an object has no name, such as
// objects[0], and by its path once it has one, such as Canvas/Pause. For the syntax error, column
// 13 is the closing quote of "B", where a colon was due before it. The two size limits differ:
// 1001 x 1000 cells break the grid limit, while 1000 x 1000 cells pass it, but with two objects
// per cell plus F they make 2000001 objects and break the file limit.
const BrokenCase kBrokenCases[] = {
    {"invalid JSON", "{\"objects\": [\n  {\"name\": \"A\"},\n  {\"name\" \"B\"}\n]}",
     "case.json: line 3, column 13: invalid JSON: syntax error"},
    {"top level is not an object", R"([1, 2])", "case.json: expected an object {\"objects\": [...]}, got a list"},
    {"missing objects", R"({"object": []})", "case.json: missing \"objects\""},
    {"unknown top-level key", R"({"objects": [], "version": 2})", "case.json: unknown key 'version'"},
    {"object without a name", R"({"objects": [{"tag": "Player"}]})", "case.json: objects[0]: object has no \"name\""},
    {"child without a name", R"({"objects": [{"name": "A", "children": [{}, {}]}]})", "case.json: A/children[1]: object has no \"name\""},
    {"name with a slash", R"({"objects": [{"name": "A/B"}]})", "case.json: objects[0]: name: 'A/B' must not contain '/'"},
    {"empty name", R"({"objects": [{"name": ""}]})", "objects[0]: name: must not be empty"},
    {"unknown key", R"({"objects": [{"name": "Tractor", "postion": [0, 0, 0]}]})", "case.json: Tractor: unknown key 'postion'"},
    {"bad vector", R"({"objects": [{"name": "A", "position": [0, 0]}]})", "case.json: A: position: expected [x, y, z]"},
    {"active not a bool", R"({"objects": [{"name": "A", "active": 1}]})", "A: active: expected true or false"},
    {"unknown component type", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
     "case.json: A: components[0]: unknown component type 'Nope'"},
    {"component without type", R"({"objects": [{"name": "A", "components": [{"fields": {}}]}]})",
     "A: components[0]: component has no \"type\""},
    {"unknown component key", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "field": {}}]}]})",
     "A: Probe: unknown key 'field'"},
    {"unknown field", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"Sped": 1}}]}]})",
     "case.json: A: Probe.Sped: unknown field"},
    {"wrong value type", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"Speed": "fast"}}]}]})",
     "case.json: A: Probe.Speed: expected float, got a string \"fast\""},
    {"fraction for an int", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"Count": 1.5}}]}]})",
     "A: Probe.Count: expected int"},
    {"bad list entry", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"Numbers": [1, "x"]}}]}]})",
     "A: Probe.Numbers: entry 1: expected int"},
    {"unresolved reference",
     R"({"objects": [{"name": "Canvas", "children": [{"name": "Pause", "components": [{"type": "Probe", "fields": {"Target": "Canvas/Paus"}}]}]}]})",
     "case.json: Canvas/Pause: Probe.Target: no object 'Canvas/Paus'"},
    {"unresolved reference in a list",
     R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"Points": ["A", "Gone"]}}]}]})",
     "case.json: A: Probe.Points: no object 'Gone'"},
    {"object lacking the component",
     R"({"objects": [{"name": "Plain"}, {"name": "A", "components": [{"type": "Probe", "fields": {"Partner": "Plain"}}]}]})",
     "case.json: A: Probe.Partner: object 'Plain' has no Probe"},
    {"unknown asset", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"Sprite": "Leef"}}]}]})",
     "case.json: A: Probe.Sprite: unknown asset 'Leef'"},
    {"unknown prefab", R"({"objects": [{"prefab": "loader/missing"}]})",
     "case.json: objects[0]: unknown prefab 'loader/missing' (no data/prefabs/loader/missing.json)"},
    {"prefab name escaping the folder", R"({"objects": [{"prefab": "../scenes/1"}]})",
     "objects[0]: prefab: '../scenes/1' is not a prefab name"},
    {"absolute prefab name", R"({"objects": [{"prefab": "/etc/passwd"}]})", "'/etc/passwd' is not a prefab name"},
    {"prefab cycle", R"({"objects": [{"prefab": "loader/cycle_a"}]})", "prefab cycle: loader/cycle_a -> loader/cycle_b -> loader/cycle_a"},
    {"problem inside a used prefab", R"({"objects": [{"name": "Yard", "children": [{"prefab": "loader/broken_ref"}]}]})",
     "data/prefabs/loader/broken_ref.json: Broken: Probe.Target: no object 'Missing/Part' in the prefab (in case.json at "
     "'Yard/Broken')"},
    {"set without a prefab", R"({"objects": [{"name": "A", "set": {}}]})", "A: set: only a prefab entry can set fields"},
    {"set on a missing child", R"({"objects": [{"prefab": "loader/crate", "set": {"Lod": {"Probe": {"Count": 2}}}}]})",
     "case.json: Crate: set[\"Lod\"] Probe: no object 'Lod' in the prefab"},
    {"set on a component the object lacks", R"({"objects": [{"prefab": "loader/crate", "set": {"Lid": {"Marker": {}}}}]})",
     "Crate: set[\"Lid\"] Marker: object 'Lid' of the prefab has no Marker"},
    {"set with a bad reference", R"({"objects": [{"prefab": "loader/crate", "set": {"": {"Probe": {"Target": "Wheels"}}}}]})",
     "case.json: Crate: set[\"\"] Probe.Target: no object 'Wheels'"},
    {"set with an unknown field", R"({"objects": [{"prefab": "loader/crate", "set": {"": {"Probe": {"Nope": 1}}}}]})",
     "Crate: Probe.Nope: unknown field"},
    {"negative grid count", R"({"objects": [{"name": "F", "grid": {"template": {"name": "C"}, "count": [-1, 3]}}]})",
     "case.json: F: grid.count: expected [nx, nz], two whole numbers 0 or more, got [-1,3]"},
    {"fractional grid count", R"({"objects": [{"name": "F", "grid": {"template": {"name": "C"}, "count": [2.5, 3]}}]})",
     "F: grid.count: expected [nx, nz]"},
    {"grid without count", R"({"objects": [{"name": "F", "grid": {"template": {"name": "C"}}}]})", "F: grid: missing \"count\""},
    {"grid without template", R"({"objects": [{"name": "F", "grid": {"count": [1, 1]}}]})", "F: grid: missing \"template\""},
    {"grid too large", R"({"objects": [{"name": "F", "grid": {"template": {"name": "C"}, "count": [1001, 1000]}}]})",
     "F: grid.count: [1001,1000] makes more than 1000000 cells"},
    {"file too large",
     R"({"objects": [{"name": "F", "grid": {"template": {"name": "C", "children": [{"name": "D"}]}, "count": [1000, 1000]}}]})",
     "case.json: would create 2000001 objects; a file may create at most 1000000"},
    {"unknown placeholder", R"({"objects": [{"name": "F", "grid": {"template": {"name": "C"}, "count": [1, 1], "name": "C {y}"}}]})",
     "F: grid.name: unknown placeholder '{y}'"},
    {"unknown grid key", R"({"objects": [{"name": "F", "grid": {"template": {"name": "C"}, "count": [1, 1], "spacng": [1, 1]}}]})",
     "F: grid: unknown key 'spacng'"},
    {"list rotations not matching",
     R"({"objects": [{"name": "L", "list": {"template": {"name": "C"}, "positions": [[0, 0, 0], [1, 0, 0]], "rotations": [[0, 0, 0]]}}]})",
     "L: list.rotations: 1 entries for 2 positions"},
    {"bad list position", R"({"objects": [{"name": "L", "list": {"template": {"name": "C"}, "positions": [[0, 0]]}}]})",
     "L: list.positions[0]: expected [x, y, z]"},
    {"problem inside a grid template",
     R"({"objects": [{"name": "F", "grid": {"template": {"name": "C", "components": [{"type": "Probe", "fields": {"Target": "Nowhere"}}]}, "count": [2, 2], "name": "C{i}"}}]})",
     "case.json: F/C0: Probe.Target: no object 'Nowhere'"},
};

// LoaderTest brings the fixture and its helpers, and the interface adds GetParam() for the row
// under test.
class BrokenFileTest : public LoaderTest, public testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenFileTest, IsRejectedWithItsMessage) {
    const BrokenCase& c = GetParam();
    const auto problems = problemsOf(c.json);
    // Stops here when nothing was reported, since a file that loaded has no lines to search and
    // the message below would only confuse.
    ASSERT_FALSE(problems.empty()) << c.what << ": the file loaded";
    // One matching line is enough. A row may cause further problems, as the two nameless children
    // do, and those are not checked.
    EXPECT_TRUE(anyContains(problems, c.message)) << c.what << ": expected a line with\n  " << c.message << "\ngot\n" << joined(problems);
}

// Names each test after its row, so "bad vector" runs as bad_vector. Names must be unique within
// the suite, so two rows may not differ in punctuation alone.
INSTANTIATE_TEST_SUITE_P(Loader, BrokenFileTest, testing::ValuesIn(kBrokenCases), [](const testing::TestParamInfo<BrokenCase>& info) {
    std::string name = info.param.what;
    for (char& ch : name) {
        // Test names may hold only letters, digits and underscores. The cast is needed because
        // isalnum is undefined for negative values, which a plain char can have.
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    }
    return name;
});

TEST_F(LoaderTest, EveryProblemIsReportedAndTheSceneStays) {
    // A working scene is loaded first, so that the failed load further down has something to leave
    // in place.
    harness.loadText(R"({"objects": [{"name": "Old", "components": [{"type": "Ticker"}]}]})", "old");
    // A and C are wrong in shape, an unknown key and an unknown type. B is well formed, but its
    // field values are wrong.
    const std::string broken = R"({"objects": [
        {"name": "A", "colour": 1},
        {"name": "B", "components": [{"type": "Probe", "fields": {"Speed": true, "Target": "Nobody"}}]},
        {"name": "C", "components": [{"type": "Gizmo"}]}
    ]})";
    // The whole list is compared, not fragments: B's bad Speed and Target must be absent, because
    // values are looked at only when the shape of the file has passed.
    EXPECT_EQ(problemsOf(broken), (std::vector<std::string>{
                                      "case.json: A: unknown key 'colour'",
                                      "case.json: C: components[0]: unknown component type 'Gizmo'",
                                  }))
        << "shape problems are found before any object is built";

    // The same kind of object B without the shape problems around it, so now its values are
    // reached. Speed has the wrong type, Target names no object and Sprite names no asset.
    const std::string badValues = R"({"objects": [
        {"name": "B", "components": [{"type": "Probe", "fields": {"Speed": true, "Target": "Nobody", "Sprite": "Nope"}}]}
    ]})";
    const auto problems = problemsOf(badValues);
    // One line for each of the three bad fields: the first failure does not hide the ones after
    // it.
    EXPECT_EQ(problems.size(), 3u) << joined(problems);

    // Through the runtime: nothing of the file is loaded, the old scene runs on and the log says why.
    EXPECT_FALSE(runtime().loadSceneFromText("broken", badValues));
    EXPECT_EQ(runtime().activeSceneName(), "old");
    EXPECT_NE(runtime().find("Old"), nullptr);
    // B is well formed, so it could have been built before its fields failed; none of it may
    // remain in the scene.
    EXPECT_EQ(runtime().find("B"), nullptr);
    harness.frames(2);
    // Two frames give two updates, so the old Ticker was neither stopped nor restarted by the
    // failed load.
    EXPECT_EQ(object("Old").getComponent<Ticker>()->updates, 2);
    // Looks at the last three log entries, as many as there are problems. The file is called
    // broken.json there after the scene name passed to the load, where the direct checks say
    // case.json.
    const auto log = harness.host().log().tail().last(3);
    EXPECT_TRUE(anyContains(log, "cannot load scene 'broken': broken.json: B: Probe.Speed: expected float")) << joined(log);
    EXPECT_TRUE(anyContains(log, "broken.json: B: Probe.Target: no object 'Nobody'")) << joined(log);
}

// A badly broken file must not flood the log, so the list of problems is cut off and closed with a
// count of the rest.
TEST_F(LoaderTest, ProblemsAreCapped) {
    std::string json = R"({"objects": [)";
    // Builds 80 objects, O0 to O79, each with one unknown key and so one problem. The comma goes
    // before every object but the first, as JSON allows none at the end.
    for (int i = 0; i < 80; ++i) json += std::string(i ? "," : "") + R"({"name": "O)" + std::to_string(i) + R"(", "bad": 1})";
    json += "]}";
    const auto problems = problemsOf(json);
    // 50 problems are listed in full and one closing line stands for the rest: 80 - 50 = 30, and
    // 50 + 1 = 51 lines.
    ASSERT_EQ(problems.size(), 51u);
    EXPECT_EQ(problems.back(), "... and 30 more problems");

    // One broken template reports once, not once per cell.
    const auto grid = problemsOf(R"({"objects": [{"name": "F", "grid": {"count": [100, 100], "template":
        {"name": "C", "components": [{"type": "Probe", "fields": {"Speed": "x", "Target": "None"}}]}}}]})");
    // The template has two bad fields and the grid 100 x 100 = 10000 cells. Two lines and not
    // 20000 show that problems are counted per template, which also keeps this case clear of the
    // cap.
    EXPECT_EQ(grid.size(), 2u) << joined(grid);
}

}  // namespace
}  // namespace loader_test
