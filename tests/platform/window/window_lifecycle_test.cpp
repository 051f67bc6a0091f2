// A phone's lifecycle in the real window, under a virtual X server: a lost GL context rebuilt from
// its sources, a low-memory trim and a trip to the background all leave the picture as it would have
// been without them, pixel for pixel, swaying crops included; a run that ends in the background says
// why it has no picture. Each run is farmsim itself, frames of exactly 1/60 s.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/render/screenshot.h"

namespace {

namespace fs = std::filesystem;

class WindowLifecycleTest : public testing::Test {
protected:
    void SetUp() override {
        if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
        dir = fs::temp_directory_path() / ("farmsim-lifecycle-test-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        if (!HasFailure() && !dir.empty()) fs::remove_all(dir);  // a failed run keeps its pictures
    }

    // Runs farmsim's window on `scene` for `frames` frames with the given extra options, asking for
    // a screenshot of the last; farmsim's exit code (not the virtual X server's: xvfb-run may fail
    // to tidy up after it), with its output in lastLog.
    int run(const std::string& name, int frames, const std::string& extra, const std::string& scene = "render_showcase") {
        const fs::path script = dir / (name + ".sh");
        std::ofstream(script) << "'" << FARMSIM_EXE << "' --data-root '" << FARMSIM_TEST_DATA << "' --data-dir '" << (dir / name).string()
                              << "' --scene " << scene << " --frames " << frames << " " << extra << " --screenshot '" << png(name).string()
                              << "'\necho \"farmsim exit $?\"\n";
        const std::string command =
            "xvfb-run -a -s '-screen 0 640x360x24' sh '" + script.string() + "' > '" + (dir / (name + ".txt")).string() + "' 2>&1";
        std::system(command.c_str());
        std::ifstream in(dir / (name + ".txt"));
        std::stringstream log;
        log << in.rdbuf();
        lastLog = log.str();
        const std::size_t at = lastLog.rfind("farmsim exit ");
        return at == std::string::npos ? -1 : std::atoi(lastLog.c_str() + at + 13);
    }
    fs::path png(const std::string& name) const { return dir / (name + ".png"); }
    // The scene after `frames` frames, with the given extra options.
    engine::RgbaImage shot(const std::string& name, int frames, const std::string& extra, const std::string& scene = "render_showcase") {
        EXPECT_EQ(run(name, frames, extra, scene), 0) << lastLog;
        const fs::path file = png(name);
        engine::RgbaImage image;
        std::string error;
        EXPECT_TRUE(engine::readImageFile(file, image, error)) << error << "\n" << lastLog;
        return image;
    }

    static std::size_t differingPixels(const engine::RgbaImage& a, const engine::RgbaImage& b) {
        if (a.width != b.width || a.height != b.height) return static_cast<std::size_t>(-1);
        std::size_t differ = 0;
        for (std::size_t i = 0; i + 3 < a.pixels.size(); i += 4) {
            if (a.pixels[i] != b.pixels[i] || a.pixels[i + 1] != b.pixels[i + 1] || a.pixels[i + 2] != b.pixels[i + 2]) ++differ;
        }
        return differ;
    }

    fs::path dir;
    std::string lastLog;
};

TEST_F(WindowLifecycleTest, ContextLossLowMemoryAndBackgroundLeaveThePictureUnchanged) {
    const engine::RgbaImage plain = shot("plain", 40, "");
    ASSERT_FALSE(HasFailure());
    ASSERT_GT(plain.width, 0);

    const engine::RgbaImage rebuilt = shot("rebuilt", 40, "--lifecycle contextloss@20 --lifecycle lowmemory@30");
    EXPECT_NE(lastLog.find("new GL context"), std::string::npos) << lastLog;
    EXPECT_EQ(differingPixels(plain, rebuilt), 0u) << "after a new context and a low-memory trim";

    // Twenty frames away: the game runs the same forty frames, so it shows the same moment.
    const engine::RgbaImage away = shot("away", 60, "--lifecycle background@10 --lifecycle foreground@30");
    EXPECT_NE(lastLog.find("in the background, the game is paused"), std::string::npos) << lastLog;
    EXPECT_EQ(differingPixels(plain, away), 0u) << "after twenty frames in the background";
}

// Crops that sway with the renderer's clock: the rebuilt renderer goes on from the old one's time,
// so twenty frames after the new context the picture is the one of a run without it.
TEST_F(WindowLifecycleTest, AMovingSceneComesBackPixelIdenticalAfterANewContext) {
    const engine::RgbaImage plain = shot("sway-plain", 40, "", "render_sway");
    ASSERT_FALSE(HasFailure());
    const engine::RgbaImage earlier = shot("sway-earlier", 30, "", "render_sway");
    ASSERT_GT(differingPixels(plain, earlier), 200u) << "the crops move from frame to frame";
    const engine::RgbaImage rebuilt = shot("sway-rebuilt", 40, "--lifecycle contextloss@20", "render_sway");
    EXPECT_NE(lastLog.find("new GL context"), std::string::npos) << lastLog;
    EXPECT_EQ(differingPixels(plain, rebuilt), 0u) << "the crops' sway after a new context";
}

// Sent to the background and never back, a run's last frame is not drawn: asked for a picture of
// it, the run says why there is none and fails.
TEST_F(WindowLifecycleTest, ARunEndingInTheBackgroundSaysWhyItSavesNoPicture) {
    EXPECT_EQ(run("gone", 30, "--lifecycle background@10"), 1) << lastLog;
    EXPECT_NE(lastLog.find("not saved: the game is in the background at frame 30"), std::string::npos) << lastLog;
    EXPECT_FALSE(fs::exists(png("gone")));
}

}  // namespace
