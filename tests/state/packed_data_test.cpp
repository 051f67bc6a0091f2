// The Android app carries only what android/assets.txt lists of data/ (app/build.gradle packs
// exactly that). A data folder made from that list alone must hold everything the game reads from
// it: every scene and prefab with the assets they name, the manifest's data files, and the UI font.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/host/host.h"
#include "platform/render/font_atlas.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene_loader.h"
#include "platform/window/window_host.h"
#include "register_game.h"

namespace {

namespace fs = std::filesystem;

// The list's entries: paths under data/, a folder ending in '/'; '#' starts a comment line.
std::vector<std::string> packedEntries(const fs::path& list) {
    std::ifstream in(list);
    std::vector<std::string> entries;
    for (std::string line; std::getline(in, line);) {
        line.erase(0, line.find_first_not_of(" \t"));
        line.erase(line.find_last_not_of(" \t\r") + 1);
        if (!line.empty() && line[0] != '#') entries.push_back(line);
    }
    return entries;
}

std::vector<std::string> sceneNames(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    }
    return names;
}

class PackedDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A folder of this run's own: another suite running at the same time must not share it.
        packed = fs::path(::testing::TempDir()) / ("farmsim-packed-data-" + std::to_string(::getpid()));
        fs::remove_all(packed);
        const fs::path data = FARMSIM_GAME_DATA;
        for (const std::string& entry : packedEntries(FARMSIM_ANDROID_ASSET_LIST)) {
            const fs::path from = data / entry;
            ASSERT_TRUE(fs::exists(from)) << "android/assets.txt lists '" << entry << "', which data/ does not have";
            const fs::path to = packed / fs::path(entry).lexically_normal();
            fs::create_directories(entry.ends_with('/') ? to : to.parent_path());
            fs::copy(from, to, fs::copy_options::recursive);
        }
    }
    void TearDown() override { fs::remove_all(packed); }

    fs::path packed;
};

TEST_F(PackedDataTest, EveryScenePrefabAssetAndTheFontLoadFromThePackedListAlone) {
    engine::HostOptions options;
    options.dataRoot = packed;
    options.echoLog = false;
    engine::Host host(options, game::registerGameComponents);
    std::vector<std::string> manifestProblems;
    for (const std::string& line : host.log().tail().last(1000)) {
        if (line.find("assets.json") != std::string::npos) manifestProblems.push_back(line);
    }
    EXPECT_THAT(manifestProblems, ::testing::IsEmpty());
    EXPECT_THAT(host.loader().validateAll(host.runtime().sceneContext()), ::testing::IsEmpty());

    const std::vector<std::string> scenes = sceneNames(packed / "scenes");
    EXPECT_THAT(scenes, ::testing::IsSupersetOf({"Startup", "MainMenu", "LevelSelect", "CarSelection", "garage", "1", "10"}));
    for (const std::string& scene : scenes) EXPECT_TRUE(host.runtime().loadSceneNow(scene)) << scene;

    // A phone has no system copy of the font: the one in the packed data is the one used.
    const fs::path font = engine::findUiFont(packed);
    EXPECT_EQ(font, packed / "fonts" / "DejaVuSans.ttf");
    engine::FontAtlas atlas;
    std::string error;
    EXPECT_TRUE(atlas.load(font, error)) << error;
}

}  // namespace
