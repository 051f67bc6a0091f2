/*
 * Bakes a fixed set of code points into one single-channel bitmap and turns UTF-8 text into
 * textured quads placed in a box. A load parses the font, packs its glyphs, then records which
 * code points exist and the vertical metrics; the bitmap is stored last, and its presence is what
 * marks the atlas as loaded. Layout then decodes the text, breaks it into lines, measures each
 * line and places its glyphs. Measuring and placing share one advance function, so alignment
 * agrees with what is drawn. Metrics are kept at the bake size and scaled to the requested size on
 * use.
 */
#include "font_atlas.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <unordered_map>

#include <stb_truetype.h>

namespace engine {

namespace {

// Latin-1, the common punctuation (dashes, quotes, bullet, ellipsis, single angle quotes), the euro
// sign, arrows and the play triangles the menus use.
struct Range {
    char32_t first;
    int count;
};
// The order here fixes each glyph's index in Impl::packed: 0x20 to 0x7E take 0 to 94, 0xA0 starts
// at 95, and so on to 224 entries in all.
constexpr Range kRanges[] = {{0x20, 95}, {0xA0, 96}, {0x2010, 24}, {0x2039, 2}, {0x20AC, 1}, {0x2190, 4}, {0x25B6, 1}, {0x25C0, 1}};

// The no-break space is left out on purpose of line breaking: breakLines sees the raw code point
// and keeps the words around it together.
bool isSpace(char32_t c) { return c == U' ' || c == U'\t'; }

}  // namespace

std::vector<char32_t> decodeUtf8(std::string_view text) {
    std::vector<char32_t> out;
    // Each code point uses at least one byte, so the byte count is an upper bound.
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b0 = static_cast<unsigned char>(text[i]);
        int length = 0;
        char32_t cp = 0;
        if (b0 < 0x80) {
            length = 1;
            cp = b0;
        } else if ((b0 & 0xE0) == 0xC0) {
            length = 2;
            cp = b0 & 0x1F;
        } else if ((b0 & 0xF0) == 0xE0) {
            length = 3;
            cp = b0 & 0x0F;
        } else if ((b0 & 0xF8) == 0xF0) {
            length = 4;
            cp = b0 & 0x07;
        }
        // The length is checked before any continuation byte is read, so a sequence cut off by the
        // end of the text is not read past it.
        bool ok = length > 0 && i + static_cast<std::size_t>(length) <= text.size();
        for (int k = 1; ok && k < length; ++k) {
            const auto b = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((b & 0xC0) != 0x80) ok = false;
            // Each continuation byte adds six bits: E2 82 AC goes 0x2, then 0x82, then 0x20AC, the
            // euro sign.
            cp = (cp << 6) | (b & 0x3F);
        }
        if (!ok) {
            // Moving on by one byte keeps what follows a broken sequence: E2 41 gives U+FFFD and
            // then 'A'.
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(length);
    }
    return out;
}

struct FontAtlas::Impl {
    // The stbtt_fontinfo below points into these bytes, so they must stay alive and unchanged for
    // as long as kerning is looked up.
    std::vector<unsigned char> fontData;
    stbtt_fontinfo info{};
    std::vector<std::uint8_t> pixels;
    std::vector<stbtt_packedchar> packed;
    std::unordered_map<char32_t, int> glyphs;  // code point -> index into packed
    float ascent = 0.0f;                       // pixels at kBakePixels
    float descent = 0.0f;
    float lineGap = 0.0f;
    float scale = 1.0f;  // font units to kBakePixels

    // Picks the code point to draw in place of c. The '?' may itself be absent from the font, so
    // callers still have to check the lookup.
    char32_t resolve(char32_t c) const {
        if (glyphs.count(c)) return c;
        if (c == U'\u00A0') return U' ';
        return U'?';
    }
    float advance(char32_t c, char32_t next, float pixelSize) const {
        const auto it = glyphs.find(resolve(c));
        if (it == glyphs.end()) return 0.0f;
        const float factor = pixelSize / FontAtlas::kBakePixels;
        float a = packed[static_cast<std::size_t>(it->second)].xadvance;
        // A zero next means the end of the line, so no kerning. Kerning comes in font units and
        // needs scale to match xadvance, which is already in bake pixels; factor then takes the
        // sum to the requested size, 0.5 for 24 pixels.
        if (next)
            a += static_cast<float>(stbtt_GetCodepointKernAdvance(&info, static_cast<int>(resolve(c)), static_cast<int>(resolve(next)))) *
                 scale;
        return a * factor;
    }
};

FontAtlas::FontAtlas() : mImpl(std::make_unique<Impl>()) {}
FontAtlas::~FontAtlas() = default;

bool FontAtlas::loaded() const { return !mImpl->pixels.empty(); }
const std::vector<std::uint8_t>& FontAtlas::pixels() const { return mImpl->pixels; }
bool FontAtlas::hasGlyph(char32_t codepoint) const { return mImpl->glyphs.count(codepoint) != 0; }

bool FontAtlas::load(const std::filesystem::path& file, std::string& outError) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) {
        outError = "cannot open font " + file.string();
        return false;
    }
    // In one read: the font is most of a megabyte, which a character at a time takes ~10 ms to copy.
    const std::streamoff size = in.tellg();
    // An empty file gives an empty buffer, which loadFromMemory turns down.
    std::vector<unsigned char> data(size > 0 ? static_cast<std::size_t>(size) : 0);
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(data.size()))) {
        outError = "cannot read font " + file.string();
        return false;
    }
    return loadFromMemory(std::move(data), outError);
}

bool FontAtlas::loadFromMemory(std::vector<unsigned char> fontData, std::string& outError) {
    Impl& m = *mImpl;
    m.fontData = std::move(fontData);
    // Cleared before anything can fail, so a failed reload leaves the atlas unloaded rather than
    // showing the previous font.
    m.pixels.clear();
    m.glyphs.clear();
    // stb is given no buffer length, so empty data has to be caught before it looks at the header.
    const int offset = m.fontData.empty() ? -1 : stbtt_GetFontOffsetForIndex(m.fontData.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&m.info, m.fontData.data(), offset)) {
        outError = "not a TrueType font";
        return false;
    }
    int total = 0;
    for (const Range& r : kRanges) total += r.count;
    m.packed.assign(static_cast<std::size_t>(total), stbtt_packedchar{});
    std::vector<stbtt_pack_range> ranges;
    int first = 0;
    for (const Range& r : kRanges) {
        stbtt_pack_range pr{};
        pr.font_size = kBakePixels;
        pr.first_unicode_codepoint_in_range = static_cast<int>(r.first);
        pr.num_chars = r.count;
        // Each range writes into its own run of packed, so packed must not be resized until
        // packing is done.
        pr.chardata_for_range = m.packed.data() + first;
        ranges.push_back(pr);
        first += r.count;
    }
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kAtlasSize) * kAtlasSize, 0);
    stbtt_pack_context pack;
    // Stride 0 means tightly packed rows; the padding of 2 keeps neighbouring glyphs apart when
    // the atlas is filtered.
    if (!stbtt_PackBegin(&pack, pixels.data(), kAtlasSize, kAtlasSize, 0, 2, nullptr)) {
        outError = "cannot start the font atlas";
        return false;
    }
    stbtt_PackSetOversampling(&pack, 2, 2);  // smoother edges when the text is scaled
    const int packedAll = stbtt_PackFontRanges(&pack, m.fontData.data(), 0, ranges.data(), static_cast<int>(ranges.size()));
    // Ends the packing before the result is tested, so its working memory is released on failure
    // too.
    stbtt_PackEnd(&pack);
    if (!packedAll) {
        outError = "the font's glyphs do not fit the atlas";
        return false;
    }
    first = 0;
    for (const Range& r : kRanges) {
        for (int i = 0; i < r.count; ++i) {
            const char32_t cp = r.first + static_cast<char32_t>(i);
            // Code points the font lacks come back empty; leave them out so '?' stands in.
            const int glyph = stbtt_FindGlyphIndex(&m.info, static_cast<int>(cp));
            // Space is kept even without a glyph of its own, or it would be drawn as '?'.
            if (glyph != 0 || cp == U' ') m.glyphs[cp] = first + i;
        }
        first += r.count;
    }
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&m.info, &ascent, &descent, &gap);
    // The same scale the packer derives from a positive font_size, so these metrics match the
    // baked glyphs.
    m.scale = stbtt_ScaleForPixelHeight(&m.info, kBakePixels);
    m.ascent = static_cast<float>(ascent) * m.scale;
    // Descent is normally negative, below the baseline, which is why lineHeight subtracts it.
    m.descent = static_cast<float>(descent) * m.scale;
    m.lineGap = static_cast<float>(gap) * m.scale;
    m.pixels = std::move(pixels);
    return true;
}

float FontAtlas::lineHeight(float pixelSize) const {
    const Impl& m = *mImpl;
    return (m.ascent - m.descent + m.lineGap) * pixelSize / kBakePixels;
}

float FontAtlas::measureLine(std::u32string_view line, float pixelSize) const {
    float width = 0.0f;
    for (std::size_t i = 0; i < line.size(); ++i) {
        width += mImpl->advance(line[i], i + 1 < line.size() ? line[i + 1] : 0, pixelSize);
    }
    return width;
}

// Fills lines greedily, word by word. A word wider than the box gets a line to itself and is not
// split; empty text still gives one empty line.
std::vector<std::u32string> FontAtlas::breakLines(const std::vector<char32_t>& text, float pixelSize, float width, bool wrap) const {
    std::vector<std::u32string> lines;
    std::u32string current;
    std::size_t i = 0;
    // Trailing spaces are dropped so that they don't shift centred or right-aligned lines.
    const auto flush = [&] {
        while (!current.empty() && isSpace(current.back())) current.pop_back();
        lines.push_back(current);
        current.clear();
    };
    while (i < text.size()) {
        const char32_t c = text[i];
        if (c == U'\r') {
            ++i;
            continue;
        }
        if (c == U'\n') {
            flush();
            ++i;
            continue;
        }
        // The next word with the spaces before it.
        std::size_t end = i;
        while (end < text.size() && isSpace(text[end])) ++end;
        while (end < text.size() && !isSpace(text[end]) && text[end] != U'\n' && text[end] != U'\r') ++end;
        std::u32string word(text.begin() + static_cast<std::ptrdiff_t>(i), text.begin() + static_cast<std::ptrdiff_t>(end));
        std::u32string candidate = current + word;
        // The half pixel absorbs rounding: at width 100, a line of 100.4 stays whole and one of
        // 100.6 breaks.
        if (wrap && !current.empty() && measureLine(candidate, pixelSize) > width + 0.5f) {
            flush();
            // Only a wrapped line loses its leading spaces; those at the start of the text or
            // after a newline stay as indentation.
            std::size_t lead = 0;
            while (lead < word.size() && isSpace(word[lead])) ++lead;
            current = word.substr(lead);
        } else {
            current = std::move(candidate);
        }
        i = end;
    }
    flush();
    return lines;
}

TextLayout FontAtlas::layout(std::string_view utf8, float pixelSize, const TextBox& box) const {
    TextLayout out;
    const Impl& m = *mImpl;
    if (!loaded() || pixelSize <= 0.0f) return out;
    const std::vector<char32_t> text = decodeUtf8(utf8);
    const std::vector<std::u32string> lines = breakLines(text, pixelSize, box.size.x, box.wrap);
    const float factor = pixelSize / kBakePixels;
    const float lineStep = lineHeight(pixelSize);
    out.lineCount = static_cast<int>(lines.size());
    // The gap after the last line is not counted: three lines with a step of 26 and a gap of 2 are
    // 76 high.
    out.extent.y = lineStep * static_cast<float>(lines.size()) - m.lineGap * factor;
    // With a box from 0 to 100, text 40 high and alignY 0.5, top is 100 - 60 * 0.5 = 70.
    const float top = box.min.y + box.size.y - (box.size.y - out.extent.y) * box.alignY;
    for (std::size_t li = 0; li < lines.size(); ++li) {
        const std::u32string& line = lines[li];
        const float width = measureLine(line, pixelSize);
        out.extent.x = std::max(out.extent.x, width);
        float penX = box.min.x + (box.size.x - width) * box.alignX;
        const float baseline = top - m.ascent * factor - lineStep * static_cast<float>(li);
        for (std::size_t i = 0; i < line.size(); ++i) {
            const char32_t c = m.resolve(line[i]);
            const auto it = m.glyphs.find(c);
            if (it != m.glyphs.end() && !isSpace(c)) {
                // Starting at zero makes the quad relative to the pen. The x that stb advances is
                // discarded, as it has no kerning; m.advance moves the pen instead.
                float x = 0.0f, y = 0.0f;
                stbtt_aligned_quad q;
                stbtt_GetPackedQuad(m.packed.data(), kAtlasSize, kAtlasSize, it->second, &x, &y, &q, 0);
                // stb lays out with y down from the baseline; turn it round.
                GlyphQuad g;
                g.min = {penX + q.x0 * factor, baseline - q.y1 * factor};
                g.max = {penX + q.x1 * factor, baseline - q.y0 * factor};
                // Bitmap rows run top first, so the larger t belongs to the bottom edge.
                g.uvMin = {q.s0, q.t1};
                g.uvMax = {q.s1, q.t0};
                if (g.max.x > g.min.x && g.max.y > g.min.y) out.quads.push_back(g);
            }
            penX += m.advance(line[i], i + 1 < line.size() ? line[i + 1] : 0, pixelSize);
        }
    }
    return out;
}

}  // namespace engine
