// Checking every scene and prefab of a data folder, as `farmsim --validate` does.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "loader_components.h"
#include "platform/host/host.h"
#include "platform/scene/scene_loader.h"
#include "support/scene_harness.h"

namespace loader_test {
namespace {

// Writes small data folders to a temporary place and compares the full list of problems that
// validateAll returns for them. Each test first calls write for its files and then validate, which
// starts a new harness on that folder. The folder is unique to the process and test, and is
// removed both before and after use.
class ValidateTest : public testing::Test {
protected:
    ValidateTest() {
        mRoot = std::filesystem::temp_directory_path() /
                ("loader_validate_" + std::to_string(::getpid()) + "_" + testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(mRoot);
    }
    ~ValidateTest() override { std::filesystem::remove_all(mRoot); }

    // Creates the parent folders as well, so a test can name a nested prefab directly; the
    // constructor makes none.
    void write(const std::string& relative, const std::string& text) {
        const auto path = mRoot / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    std::vector<std::string> validate() {
        testing_support::SceneHarness harness(registerLoaderTestComponents, mRoot.string());
        return harness.host().loader().validateAll(harness.runtime().sceneContext());
    }

    std::filesystem::path mRoot;
};

TEST_F(ValidateTest, ReportsEveryBrokenFileOnce) {
    // The target is the prefab's own child, so this file is valid when checked without any scene.
    write("prefabs/props/crate.json", R"({"name": "Crate", "children": [{"name": "Lid"}],
        "components": [{"type": "Probe", "fields": {"Target": "Lid"}}]})");
    write("prefabs/props/broken.json", R"({"name": "Broken", "components": [{"type": "Probe", "fields": {"Sped": 1}}]})");
    write("prefabs/Bad.Name.json", R"({"name": "X"})");
    write("scenes/Good.json", R"({"objects": [{"prefab": "props/crate"}]})");
    write("scenes/Bad.json", R"({"objects": [{"name": "Holder", "components": [{"type": "Probe", "fields": {"Target": "Nobody"}}]}]})");
    // Places the broken prefab twice, yet its problem is expected once, under the prefab's file
    // and not under this scene.
    write("scenes/UsesBroken.json", R"({"objects": [{"prefab": "props/broken"}, {"prefab": "props/broken"}]})");
    write("scenes/bad name!.json", R"({"objects": []})");
    write("scenes/notes.txt", "not a scene");

    // Comparing whole vectors fixes the order too: the problems inside files come before the two
    // bad names. Good.json, crate.json and notes.txt must add no line.
    EXPECT_EQ(validate(), (std::vector<std::string>{
                              "data/scenes/Bad.json: Holder: Probe.Target: no object 'Nobody'",
                              "data/prefabs/props/broken.json: Broken: Probe.Sped: unknown field",
                              "data/scenes/bad name!.json: 'bad name!' is not a scene name (letters, digits, '_', '-' and spaces)",
                              "data/prefabs/Bad.Name.json: 'Bad.Name' is not a prefab name (names of letters, digits, '_', "
                              "'-' and spaces joined by '/')",
                          }));
}

TEST_F(ValidateTest, CleanDataHasNoProblems) {
    write("prefabs/props/crate.json", R"({"name": "Crate"})");
    write("scenes/Good.json", R"({"objects": [{"prefab": "props/crate"}, {"name": "Sky"}]})");
    EXPECT_TRUE(validate().empty());
}

}  // namespace
}  // namespace loader_test
