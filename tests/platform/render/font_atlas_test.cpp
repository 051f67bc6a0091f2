/*
 * Tests UTF-8 decoding on its own, then text layout and measuring with a real font. The font is
 * loaded once for the whole suite and shared through static members, so the layout tests must
 * leave it unchanged. When loading fails, every layout test is skipped with the loader's message,
 * while the decoding test still runs because it needs no font.
 */
#include "platform/render/font_atlas.h"

#include <algorithm>

#include <gtest/gtest.h>

#include <glm/common.hpp>

#include "platform/window/window_host.h"

namespace {

using engine::FontAtlas;
using engine::TextBox;

class FontAtlasTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        font = new FontAtlas;
        std::string error;
        loaded = font->load(engine::findUiFont(FARMSIM_GAME_DATA), error);
        if (!loaded) message = error;
    }
    static void TearDownTestSuite() { delete font; }
    void SetUp() override {
        if (!loaded) GTEST_SKIP() << "DejaVu Sans is not installed (fonts-dejavu-core): " << message;
    }
    // Top-left corner over all glyph quads. The huge start value loses to the first quad, but
    // comes back as it is when there are no quads, so callers should expect some glyphs.
    static glm::vec2 minOf(const engine::TextLayout& l) {
        glm::vec2 m(1e9f);
        for (const auto& q : l.quads) m = glm::min(m, q.min);
        return m;
    }
    static glm::vec2 maxOf(const engine::TextLayout& l) {
        glm::vec2 m(-1e9f);
        for (const auto& q : l.quads) m = glm::max(m, q.max);
        return m;
    }

    static inline FontAtlas* font = nullptr;
    static inline bool loaded = false;
    static inline std::string message;
};

TEST(Utf8Test, DecodesTextAndReplacesBrokenSequences) {
    EXPECT_EQ(engine::decodeUtf8("a\xC3\xA9\xE2\x82\xAC"), (std::vector<char32_t>{U'a', U'\u00E9', U'\u20AC'}));
    // A lead byte followed by a non-continuation byte costs one replacement character, and the '('
    // after it is kept, not swallowed.
    EXPECT_EQ(engine::decodeUtf8("\xC3("), (std::vector<char32_t>{0xFFFD, U'('}));
    // A three-byte sequence cut off after two bytes gives one replacement per byte, not one for
    // the whole sequence.
    EXPECT_EQ(engine::decodeUtf8("\xE2\x82"), (std::vector<char32_t>{0xFFFD, 0xFFFD}));
}

TEST_F(FontAtlasTest, LaysTextOutAlignedInsideItsBox) {
    TextBox box;
    box.min = {100, 200};
    box.size = {400, 100};
    const struct { float alignX, alignY; } cases[] = {{0, 0}, {0.5f, 0.5f}, {1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.alignX);
        box.alignX = c.alignX;
        box.alignY = c.alignY;
        const engine::TextLayout l = font->layout("GO", 40, box);
        ASSERT_EQ(l.quads.size(), 2u);
        EXPECT_EQ(l.lineCount, 1);
        const glm::vec2 lo = minOf(l), hi = maxOf(l);
        // The free space is split by the alignment, give or take the glyphs' side bearings.
        const float left = lo.x - box.min.x, right = box.min.x + box.size.x - hi.x;
        // Left and right add up to the box width minus the text width, so the ratio is 0, 0.5 or 1
        // for the three cases. The tolerance is under 12 units, as the free space is less than
        // 400.
        EXPECT_NEAR(left / (left + right), c.alignX, 0.03f);
        EXPECT_GE(lo.y, box.min.y - 1.0f);
        EXPECT_LE(hi.y, box.min.y + box.size.y + 1.0f);
    }
}

TEST_F(FontAtlasTest, BreaksLongLinesAtSpacesToFitTheWidth) {
    TextBox box;
    box.size = {300, 400};
    const engine::TextLayout l = font->layout("Drive to the cultivator and attach it to the tractor", 36, box);
    EXPECT_GE(l.lineCount, 3);
    EXPECT_LE(maxOf(l).x, box.size.x + 1.0f);
    // Explicit line breaks count, and unwrapped text stays on one line.
    EXPECT_EQ(font->layout("one\ntwo", 36, box).lineCount, 2);
    box.wrap = false;
    EXPECT_EQ(font->layout("Drive to the cultivator and attach it", 36, box).lineCount, 1);
}

TEST_F(FontAtlasTest, ScalesWithSizeAndStandsInForMissingGlyphs) {
    const std::u32string word = U"Harvest";
    // Doubling the size must double the width, so advances can't be rounded to whole pixels at
    // each size.
    EXPECT_NEAR(font->measureLine(word, 64) / font->measureLine(word, 32), 2.0f, 1e-3f);
    EXPECT_TRUE(font->hasGlyph(U'\u20AC'));
    // A glyph the atlas lacks draws as '?' rather than vanishing.
    TextBox box;
    box.size = {500, 100};
    EXPECT_EQ(font->layout("a\xE4\xB8\xAD"
                           "b",
                           30, box)
                  .quads.size(),
              3u);
    EXPECT_NEAR(font->measureLine(U"\u4E2D", 30), font->measureLine(U"?", 30), 1e-3f);
}

}  // namespace
