// A phone's lifecycle in the real window, under a virtual X server: a lost GL context rebuilt from
// its sources, a low-memory trim and a trip to the background all leave the picture as it would have
// been without them, pixel for pixel. Each run is farmsim itself, frames of exactly 1/60 s.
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

    // The showcase scene after `frames` frames, with the given extra options.
    engine::RgbaImage shot(const std::string& name, int frames, const std::string& extra) {
        const fs::path png = dir / (name + ".png");
        const fs::path output = dir / (name + ".txt");
        const std::string command = std::string("xvfb-run -a -s '-screen 0 640x360x24' '") + FARMSIM_EXE + "' --data-root '" +
                                    FARMSIM_TEST_DATA + "' --data-dir '" + (dir / name).string() + "' --scene render_showcase --frames " +
                                    std::to_string(frames) + " " + extra + " --screenshot '" + png.string() + "' > '" + output.string() +
                                    "' 2>&1";
        const int status = std::system(command.c_str());
        std::ifstream in(output);
        std::stringstream log;
        log << in.rdbuf();
        lastLog = log.str();
        EXPECT_EQ(status, 0) << lastLog;
        engine::RgbaImage image;
        std::string error;
        EXPECT_TRUE(engine::readImageFile(png, image, error)) << error << "\n" << lastLog;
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

}  // namespace
