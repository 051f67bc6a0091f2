/*
 * Fills 64 by 32 textures by pattern name and checks the resulting RGBA bytes. The texture helper
 * makes an unfilled texture with red as its first colour and blue as its second,
 * fillProceduralTexture writes the pixels, and pixel() then reads them back. It must run in that
 * order, because pixel() indexes straight into the filled buffer.
 */
#include "platform/render/procedural_texture.h"

#include <gtest/gtest.h>

#include "platform/graphics/texture.h"

namespace {

engine::Texture texture(const std::string& name, const std::string& pattern) {
    engine::Texture t;
    t.name = name;
    t.pattern = pattern;
    t.width = 64;
    t.height = 32;
    t.color = {1, 0, 0, 1};
    t.secondColor = {0, 0, 1, 1};
    return t;
}

const std::uint8_t* pixel(const engine::Texture& t, int x, int y) {
    // Rows lie one after another at four bytes a pixel, so (8, 0) starts at byte 32 and (0, 1) at
    // byte 256.
    return &t.pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(t.width) + static_cast<std::size_t>(x)) * 4];
}

TEST(ProceduralTextureTest, PatternsDrawTheirTwoColours) {
    for (const char* pattern : {"solid", "checker", "stripes", "noise"}) {
        SCOPED_TRACE(pattern);
        engine::Texture t = texture("T", pattern);
        const int before = t.version;
        EXPECT_TRUE(engine::fillProceduralTexture(t));
        ASSERT_EQ(t.pixels.size(), 64u * 32u * 4u);
        EXPECT_GT(t.version, before);  // the GPU copy knows to refresh
        int reddish = 0, bluish = 0;
        for (int y = 0; y < t.height; ++y) {
            for (int x = 0; x < t.width; ++x) {
                const std::uint8_t* p = pixel(t, x, y);
                EXPECT_EQ(p[1], 0);
                EXPECT_EQ(p[3], 255);
                // Noise may mix the two colours, so a pixel counts for whichever channel is
                // stronger, and a tie counts as bluish.
                if (p[0] > p[2])
                    ++reddish;
                else
                    ++bluish;
            }
        }
        if (std::string(pattern) == "solid")
            EXPECT_EQ(bluish, 0);
        else
            EXPECT_GT(std::min(reddish, bluish), 64 * 32 / 8);
    }
    // Checker squares alternate along a row; stripes run across v.
    engine::Texture checker = texture("C", "checker");
    engine::fillProceduralTexture(checker);
    // Eight pixels along the row must already land in a square of the other colour.
    EXPECT_NE(pixel(checker, 0, 0)[0], pixel(checker, 8, 0)[0]);
    engine::Texture stripes = texture("S", "stripes");
    engine::fillProceduralTexture(stripes);
    EXPECT_EQ(pixel(stripes, 0, 5)[0], pixel(stripes, 40, 5)[0]);
}

TEST(ProceduralTextureTest, NoiseIsTheSameForTheSameNameAndAnUnknownPatternIsSolid) {
    // Only the name differs between a and c, so it alone must change the noise.
    engine::Texture a = texture("Grass", "noise"), b = texture("Grass", "noise"), c = texture("Soil", "noise");
    engine::fillProceduralTexture(a);
    engine::fillProceduralTexture(b);
    engine::fillProceduralTexture(c);
    EXPECT_EQ(a.pixels, b.pixels);
    EXPECT_NE(a.pixels, c.pixels);

    engine::Texture odd = texture("Odd", "zigzag");
    // The false return reports the unknown name, yet the pixels are still filled with the first
    // colour.
    EXPECT_FALSE(engine::fillProceduralTexture(odd));
    EXPECT_EQ(pixel(odd, 10, 10)[0], 255);
    EXPECT_EQ(pixel(odd, 10, 10)[2], 0);
}

}  // namespace
