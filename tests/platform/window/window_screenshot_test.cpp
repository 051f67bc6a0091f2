// The window, for real: farmsim opens its window under a virtual X server (xvfb-run), plays the
// renderer's showcase scene for two seconds and saves the last frame. The picture must show a 3D
// view and a HUD with structure in them, and the thousand-cell field must stay under 50 draw calls.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <regex>
#include <sstream>

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/render/screenshot.h"

namespace {

namespace fs = std::filesystem;

struct Region {
    const char* name;
    float u0, v0, u1, v1;  // fractions of the picture, v from the top
};

// How much a part of the picture varies: the spread of its brightness, how many colours it has and
// how many neighbouring pixels differ clearly (edges). A flat colour scores zero on all three.
struct Structure {
    double luminanceSpread = 0.0;
    std::size_t colours = 0;
    double edgeShare = 0.0;
    bool rich() const { return luminanceSpread > 10.0 && colours >= 24 && edgeShare > 0.01; }
};

Structure measure(const engine::RgbaImage& image, const Region& r) {
    const int x0 = static_cast<int>(r.u0 * image.width), x1 = static_cast<int>(r.u1 * image.width);
    const int y0 = static_cast<int>(r.v0 * image.height), y1 = static_cast<int>(r.v1 * image.height);
    const auto lum = [&](int x, int y) {
        const std::uint8_t* p = &image.pixels[(static_cast<std::size_t>(y) * image.width + static_cast<std::size_t>(x)) * 4];
        return 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
    };
    double sum = 0.0, sumSq = 0.0;
    std::size_t edges = 0, count = 0;
    std::vector<bool> seen(4096, false);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const double l = lum(x, y);
            sum += l;
            sumSq += l * l;
            ++count;
            if (x + 1 < x1 && std::abs(l - lum(x + 1, y)) > 24.0) ++edges;
            const std::uint8_t* p = &image.pixels[(static_cast<std::size_t>(y) * image.width + static_cast<std::size_t>(x)) * 4];
            seen[static_cast<std::size_t>((p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4))] = true;
        }
    }
    Structure s;
    const double mean = sum / static_cast<double>(count);
    s.luminanceSpread = std::sqrt(std::max(0.0, sumSq / static_cast<double>(count) - mean * mean));
    s.colours = static_cast<std::size_t>(std::count(seen.begin(), seen.end(), true));
    s.edgeShare = static_cast<double>(edges) / static_cast<double>(count);
    return s;
}

std::string readFile(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(WindowScreenshotTest, FlatPicturesHaveNoStructure) {
    engine::RgbaImage flat;
    flat.width = 64;
    flat.height = 64;
    flat.pixels.assign(64 * 64 * 4, 200);
    EXPECT_FALSE(measure(flat, {"all", 0, 0, 1, 1}).rich());
}

TEST(WindowScreenshotTest, TheShowcaseSceneShowsA3DViewAndAHudInFewDrawCalls) {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) {
        GTEST_SKIP() << "xvfb-run is not installed (scripts/install-deps.sh installs xvfb); the window test is skipped";
    }
    const fs::path dir = fs::temp_directory_path() / ("farmsim-window-test-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path shot = dir / "showcase.png";
    const fs::path output = dir / "output.txt";
    const std::string command = std::string("xvfb-run -a -s '-screen 0 1280x720x24' '") + FARMSIM_EXE + "' --data-root '" +
                                FARMSIM_TEST_DATA + "' --data-dir '" + (dir / "prefs").string() +
                                "' --scene render_showcase --frames 120 --screenshot '" + shot.string() + "' --stats > '" +
                                output.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    const std::string log = readFile(output);
    ASSERT_EQ(status, 0) << log;

    // "stats fps 24.3 work 21.50 ms draws 14 triangles 30637 (frames 120)"
    std::smatch m;
    ASSERT_TRUE(std::regex_search(log, m, std::regex(R"(stats fps ([0-9.]+) work ([0-9.]+) ms draws ([0-9]+) triangles ([0-9]+))"))) << log;
    const int draws = std::stoi(m[3]);
    EXPECT_LT(draws, 50) << log;
    EXPECT_GT(std::stol(m[4]), 12L * 1000L);  // the cells are drawn, not culled away
    RecordProperty("fps", m[1].str());
    RecordProperty("draws", m[3].str());
    std::cout << "window under Xvfb: " << m[0] << '\n';

    engine::RgbaImage image;
    std::string error;
    ASSERT_TRUE(engine::readImageFile(shot, image, error)) << error;
    ASSERT_EQ(image.width, 1280);
    ASSERT_EQ(image.height, 720);
    const Region regions[] = {
        {"3D view: the tractor and the field", 0.30f, 0.35f, 0.70f, 0.65f},
        {"HUD: the progress panel", 0.02f, 0.04f, 0.31f, 0.15f},
        {"HUD: the pedals", 0.73f, 0.78f, 0.98f, 0.95f},
    };
    for (const Region& r : regions) {
        const Structure s = measure(image, r);
        EXPECT_TRUE(s.rich()) << r.name << ": brightness spread " << s.luminanceSpread << ", " << s.colours << " colours, edges "
                              << s.edgeShare;
    }
    if (!HasFailure()) fs::remove_all(dir);  // a failed run keeps its picture to look at
}

}  // namespace
