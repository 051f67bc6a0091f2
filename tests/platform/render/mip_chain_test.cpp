// The mipmap levels made on the CPU: each texel the rounded mean of the 2x2 above it, sizes halved
// down to 1 the way GL sizes a chain, odd sizes and single rows included.
#include "platform/render/mip_chain.h"

#include <gtest/gtest.h>

namespace {

struct HalvingCase {
    const char* what;
    int width, height, channels;
    std::vector<std::uint8_t> texels;
    int expectedWidth, expectedHeight;
    std::vector<std::uint8_t> expected;
};

TEST(MipChainTest, EachLevelIsTheMeanOfTheTwoByTwoAboveIt) {
    const std::vector<HalvingCase> cases = {
        {"2x2 grey, rounded to nearest", 2, 2, 1, {0, 1, 1, 1}, 1, 1, {1}},
        {"4x2 two channels", 4, 2, 2, {0, 100, 4, 100, 200, 0, 200, 255, 8, 100, 12, 100, 200, 0, 200, 255}, 2, 1, {6, 100, 200, 128}},
        {"3x3 to 1x1: the odd last row and column drop out", 3, 3, 1, {0, 0, 90, 0, 0, 90, 30, 30, 90}, 1, 1, {0}},
        {"1x4 column", 1, 4, 1, {10, 20, 30, 50}, 1, 2, {15, 40}},
        {"RGBA 2x1 row", 2, 1, 4, {255, 0, 0, 255, 0, 0, 255, 0}, 1, 1, {128, 0, 128, 128}},
    };
    for (const HalvingCase& c : cases) {
        SCOPED_TRACE(c.what);
        int w = 0, h = 0;
        const std::vector<std::uint8_t> out = engine::halveTexels(c.texels.data(), c.width, c.height, c.channels, w, h);
        EXPECT_EQ(w, c.expectedWidth);
        EXPECT_EQ(h, c.expectedHeight);
        EXPECT_EQ(out, c.expected);
    }
}

}  // namespace
