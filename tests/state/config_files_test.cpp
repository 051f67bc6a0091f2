// A configuration file that cannot be read (a folder in its place, a loop of symbolic links, JSON
// that does not parse, a number out of range) is one log line naming the file, and its line and
// column when the JSON is at fault; the game still starts, and that feature keeps its defaults:
// no ads, no download, a link that does not open.
#include <filesystem>
#include <fstream>
#include <functional>

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/host/host.h"
#include "platform/net/picture_downloader.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene.h"
#include "platform/sdk/ads_sdk.h"
#include "platform/store/store_test_support.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "register_game.h"

namespace {

namespace fs = std::filesystem;

struct BrokenConfig {
    const char* name;
    const char* file;  // below data/config/
    std::function<void(const fs::path&)> breakIt;
    const char* line;  // what the log says
    std::function<void(engine::Host&)> expectDefaults;
};

void PrintTo(const BrokenConfig& c, std::ostream* out) { *out << c.name; }

void folderInstead(const fs::path& file) {
    fs::remove(file);
    fs::create_directories(file / "inside");
}

void writeText(const fs::path& file, const std::string& text) {
    fs::remove(file);
    std::ofstream(file) << text;
}

void noAds(engine::Host& host) {
    for (int f = 0; f < engine::ads::kAdFormatCount; ++f) {
        EXPECT_FALSE(host.services().ads->behaviour().fills(static_cast<engine::ads::AdFormat>(f))) << "format " << f;
    }
}

void noDownload(engine::Host& host) { EXPECT_EQ(host.services().pictures->config().pictureUrl, ""); }

// The main menu's rate button, pressed as a finger would: nothing opens, and the game goes on.
void linkDoesNotOpen(engine::Host& host) {
    ASSERT_TRUE(host.runtime().loadSceneNow("MainMenu"));
    host.frames(2);
    engine::Button* rate = nullptr;
    for (engine::Button* b : host.runtime().activeScene().findComponents<engine::Button>()) {
        for (const auto& entry : b->onClick.entries) {
            if (entry.method == "Rate_this_Game") rate = b;
        }
    }
    ASSERT_NE(rate, nullptr);
    engine::Runtime::EventScope scope(&host.runtime());
    EXPECT_NO_THROW(host.services().ui->click(*rate));
    EXPECT_FALSE(store_test::logged(host.log(), "open url:"));
}

class BrokenConfigTest : public testing::TestWithParam<BrokenConfig> {};

TEST_P(BrokenConfigTest, NamesTheFileAndTheGameStartsWithoutThatFeature) {
    const BrokenConfig& c = GetParam();
    store_test::TempFolder folder;
    const fs::path data = folder.path() / "data";
    fs::copy(FARMSIM_GAME_DATA, data, fs::copy_options::recursive);
    c.breakIt(data / "config" / c.file);

    engine::HostOptions options;
    options.dataRoot = data;
    options.echoLog = false;
    options.seed = 1;
    std::unique_ptr<engine::Host> host;
    ASSERT_NO_THROW(host = std::make_unique<engine::Host>(options, game::registerGameComponents));
    ASSERT_TRUE(host->runtime().loadSceneNow("Startup"));
    host->frames(60);
    c.expectDefaults(*host);
    EXPECT_TRUE(store_test::logged(host->log(), c.line));
}

INSTANTIATE_TEST_SUITE_P(
    Files, BrokenConfigTest,
    testing::Values(
        BrokenConfig{"LinksFolder", "links.json", folderInstead, "links: data/config/links.json: cannot be read (it is a directory)",
                     linkDoesNotOpen},
        BrokenConfig{"LinksNotJson", "links.json", [](const fs::path& f) { writeText(f, "{\n  \"rate\": https://x\n}\n"); },
                     "links: data/config/links.json: line 2, column 11: invalid JSON", linkDoesNotOpen},
        BrokenConfig{"AdsFolder", "ads.json", folderInstead,
                     "data/config/ads.json: cannot be read (it is a directory); the game runs without ads", noAds},
        BrokenConfig{"AdsLinkLoop", "ads.json",
                     [](const fs::path& f) {
                         fs::remove(f);
                         fs::create_symlink(f.filename(), f);
                     },
                     "data/config/ads.json: cannot be read (it is a loop of symbolic links); the game runs without ads", noAds},
        BrokenConfig{"AdsNotJson", "ads.json", [](const fs::path& f) { writeText(f, "{\n  \"testMode\": false,\n  \"ids\": {,\n}\n"); },
                     "data/config/ads.json: line 3, column 11: invalid JSON", noAds},
        BrokenConfig{"DownloadFolder", "download.json", folderInstead,
                     "data/config/download.json: cannot be read (it is a directory); no picture is downloaded", noDownload},
        BrokenConfig{
            "DownloadNumberOutOfRange", "download.json", [](const fs::path& f) { writeText(f, "{\n  \"timeoutSeconds\": 1e400\n}\n"); },
            "data/config/download.json: line 2, column 21: invalid JSON: number overflow parsing '1e400'; no picture is downloaded",
            noDownload}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
