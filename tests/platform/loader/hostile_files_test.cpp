// Data files that once crashed the loader or slipped through it: numbers out of range, nesting
// deep enough to exhaust the stack, and entries of a data folder that are no regular files.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "loader_fixture.h"
#include "platform/assets/assets.h"
#include "platform/host/asset_manifest.h"
#include "platform/scene/scene_format.h"

namespace loader_test {
namespace {

// Builds JSON and folder entries that a loader should refuse, runs them through it and compares
// the problem lines that come back. The string helpers feed two table-driven tests: one parses and
// builds scene text through problemsOf, the other hands manifest text to loadAssetManifestText.
// The folder tests work on disk instead: they fill a temporary data folder, then run validateAll
// or read over it. Entries have to be in place before validate is called, since it reports on the
// folder as it stands then.
std::string nestedLists(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// Each level opens an object and a list inside the outer object and its list, so the text nests 2
// + 2 * depth brackets: 82 for a depth of 40, 60002 for 30000.
std::string nestedChildren(int depth) {
    std::string json = R"({"objects": [)";
    for (int i = 0; i < depth; ++i) json += R"({"name": "N", "children": [)";
    for (int i = 0; i < depth; ++i) json += "]}";
    return json + "]}";
}

// `fields` is pasted in as raw JSON members. It starts at column 72 with six brackets already
// open, so changing the text before it shifts the column expected for the deep list.
std::string probeWith(const std::string& fields) {
    return R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {)" + fields + "}}]}]}";
}

struct HostileText {
    const char* what;
    std::string json;
    const char* message;  // a fragment of one of the problem lines
};

// Numbers fail at two stages. 1e400 is too large even for a double, so parsing stops with a line
// and column. 1e39 fits a double but not a float (about 3.4e38 at most), so it parses and is
// refused later, under the object and field it was meant for.
TEST_F(LoaderTest, HostileTextIsAProblemWithItsLine) {
    // Column 205 follows from the limit: six brackets are open before the list, which starts at
    // column 83, so 122 more reach 128 and the 123rd, at 83 + 122 = 205, is one too many.
    const HostileText cases[] = {
        {"double overflow in a field",
         "{\"objects\": [\n{\"name\": \"A\", \"components\": [{\"type\": \"Probe\",\n"
         "  \"fields\": {\"Speed\": 1e400}}]}]}",
         "case.json: line 3, column 23: invalid JSON: number overflow parsing '1e400'"},
        {"double overflow in a position", "{\"objects\": [{\"name\": \"A\", \"position\": [0, -1e999, 0]}]}",
         "case.json: line 1, column 44: invalid JSON: number overflow parsing '-1e999'"},
        {"field value nested 100000 deep", probeWith("\"Numbers\": " + nestedLists(100000)),
         "case.json: line 1, column 205: lists and objects nested more than 128 deep"},
        {"children nested 30000 deep", nestedChildren(30000), "case.json: line 1, column "},
        {"float overflow in a field", probeWith("\"Speed\": 1e39"), "case.json: A: Probe.Speed: number 1e+39 is out of range for a float"},
        {"float overflow in a vector field", probeWith("\"Offset\": [0, 1e39, 0]"),
         "A: Probe.Offset: number 1e+39 is out of range for a float"},
        {"float overflow in a position", R"({"objects": [{"name": "A", "position": [0, -3.5e38, 0]}]})",
         "case.json: A: position: expected [x, y, z] numbers"},
        {"float overflow in a grid spacing",
         R"({"objects": [{"name": "F", "grid": {"template": {"name": "C"}, "count": [1, 1], "spacing": [1e39, 1]}}]})",
         "F: grid.spacing: expected [dx, dz] numbers"},
    };
    for (const HostileText& c : cases) {
        const auto problems = problemsOf(c.json);
        // A file that loads ends the whole test here, while a wrong message below only marks its
        // case as failed and lets the rest run.
        ASSERT_FALSE(problems.empty()) << c.what << ": the file loaded";
        EXPECT_TRUE(anyContains(problems, c.message)) << c.what << ": expected a line with\n  " << c.message << "\ngot\n"
                                                      << joined(problems);
    }
    // The deepest nesting that is allowed still loads, so real files never meet the limit.
    EXPECT_TRUE(problemsOf(probeWith("\"Numbers\": [1, 2]")).empty());
    EXPECT_TRUE(problemsOf(nestedChildren(40)).empty()) << joined(problemsOf(nestedChildren(40)));
}

TEST(AssetManifestText, HostileTextIsAProblemNotACrash) {
    const std::pair<std::string, std::string> cases[] = {
        {R"({"textures": )" + nestedLists(100000) + "}", "data/assets.json: line 1, column "},
        {R"({"audioClips": {"Hum": {"synth": "hum", "length": 1e400}}})", "invalid JSON: number overflow"},
        {R"({"audioClips": {"Hum": {"synth": "hum", "length": 1, "params": {"pitch": 1e39}}}})",
         "\"pitch\" must be a number that fits a float"},
    };
    for (const auto& [text, message] : cases) {
        // A fresh library for each case keeps assets of one manifest from affecting the next.
        engine::AssetLibrary library;
        const auto problems = engine::loadAssetManifestText(text, "data/assets.json", library);
        EXPECT_TRUE(anyContains(problems, message)) << message << "\ngot\n" << joined(problems);
    }
}

// A data folder whose entries are not what their names say.
class HostileFolderTest : public testing::Test {
protected:
    // The process id and test name keep tests that run at the same time out of each other's
    // folders.
    HostileFolderTest() {
        mRoot = std::filesystem::temp_directory_path() /
                ("loader_hostile_" + std::to_string(::getpid()) + "_" + testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run with the same process id may have left behind.
        std::filesystem::remove_all(mRoot);
        std::filesystem::create_directories(mRoot / "scenes");
        std::filesystem::create_directories(mRoot / "prefabs");
    }
    // remove_all deletes symbolic links themselves and does not follow them, so the loops and the
    // link to /dev/zero do no harm here.
    ~HostileFolderTest() override { std::filesystem::remove_all(mRoot); }

    // The folder must already exist. The temporary stream closes at the end of the statement, so
    // the text is on disk before the next step.
    void write(const std::string& relative, const std::string& text) { std::ofstream(mRoot / relative) << text; }
    std::vector<std::string> validate() {
        testing_support::SceneHarness harness(registerLoaderTestComponents, mRoot.string());
        return harness.host().loader().validateAll(harness.runtime().sceneContext());
    }

    std::filesystem::path mRoot;
};

TEST_F(HostileFolderTest, EntriesThatAreNoFilesAreProblems) {
    write("scenes/Good.json", R"({"objects": [{"name": "Sky"}]})");
    std::filesystem::create_directory(mRoot / "scenes/Folder.json");
    ASSERT_EQ(::mkfifo((mRoot / "scenes/Pipe.json").c_str(), 0600), 0);
    // Link targets are relative to the folder of the link and need not exist yet, so the first
    // link can name the second before it is made.
    std::filesystem::create_symlink("Loop2.json", mRoot / "scenes/Loop1.json");
    std::filesystem::create_symlink("Loop1.json", mRoot / "scenes/Loop2.json");
    std::filesystem::create_symlink("/dev/zero", mRoot / "scenes/Zero.json");
    std::filesystem::create_symlink(".", mRoot / "prefabs/again");  // a folder loop, never followed
    std::filesystem::create_directory(mRoot / "prefabs/Box.json");

    const auto problems = validate();
    for (const char* expected : {
             "data/scenes/Folder.json: not a file that can be read (it is a directory)",
             "data/scenes/Pipe.json: not a file that can be read (it is a FIFO)",
             "data/scenes/Loop1.json: not a file that can be read (it is a loop of symbolic links)",
             "data/scenes/Zero.json: not a file that can be read (it is a device)",
             "data/prefabs/Box.json: not a file that can be read (it is a directory)",
         }) {
        EXPECT_TRUE(anyContains(problems, expected)) << expected << "\ngot\n" << joined(problems);
    }
    // The bad neighbours must not stop the regular scene from being accepted.
    EXPECT_FALSE(anyContains(problems, "Good")) << joined(problems);

    // Loading one by name says what it is instead of blocking on the FIFO or reading without end.
    testing_support::SceneHarness harness(registerLoaderTestComponents, mRoot.string());
    // read takes the bare scene name, without folder or extension, and the first problem must
    // equal the whole message, not just contain it.
    for (const auto& [scene, message] : {std::pair{"Pipe", "data/scenes/Pipe.json: cannot be read (it is a FIFO)"},
                                         std::pair{"Zero", "data/scenes/Zero.json: cannot be read (it is a device)"}}) {
        try {
            harness.host().loader().read(scene);
            ADD_FAILURE() << scene << " was read";
        } catch (const engine::SceneLoadError& e) {
            EXPECT_EQ(e.problems.front(), message);
        }
    }
}

TEST_F(HostileFolderTest, AFolderWithoutScenesIsAProblem) {
    write("prefabs/Crate.json", R"({"name": "Crate"})");
    // The constructor made an empty scenes folder, and the exact comparison also shows that the
    // valid prefab adds no line of its own.
    EXPECT_EQ(validate(), std::vector<std::string>{"data/scenes: no scene files"});
}

}  // namespace
}  // namespace loader_test
