#pragma once
// A font baked into one greyscale atlas with stb_truetype (the game uses DejaVu Sans), and text
// laid out with it: lines broken at spaces to fit a width, aligned inside a rectangle. One bake
// serves every size, scaled, so the atlas is baked large and sampled with mipmaps.
//
// Screen coordinates are pixels with y up, like the UI's rectangles.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

struct GlyphQuad {
    glm::vec2 min{0.0f};  // bottom-left, pixels
    glm::vec2 max{0.0f};
    glm::vec2 uvMin{0.0f};  // atlas coordinates at min and max
    glm::vec2 uvMax{0.0f};
};

struct TextBox {
    glm::vec2 min{0.0f};  // the rectangle the text goes in, pixels, y up
    glm::vec2 size{0.0f};
    float alignX = 0.0f;  // 0 left, 0.5 centre, 1 right
    float alignY = 0.0f;  // 0 top, 0.5 middle, 1 bottom
    bool wrap = true;     // break lines at spaces to fit the width
};

struct TextLayout {
    std::vector<GlyphQuad> quads;
    glm::vec2 extent{0.0f};  // width of the widest line, height of all lines
    int lineCount = 0;
};

// UTF-8 into code points; a malformed sequence gives U+FFFD and moves on by one byte.
std::vector<char32_t> decodeUtf8(std::string_view text);

class FontAtlas {
public:
    static constexpr int kAtlasSize = 1024;
    static constexpr float kBakePixels = 48.0f;

    FontAtlas();
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    // Bakes the font; false (with `outError`) if the file is missing or not a font.
    bool load(const std::filesystem::path& file, std::string& outError);
    bool loadFromMemory(std::vector<unsigned char> fontData, std::string& outError);
    bool loaded() const;

    const std::vector<std::uint8_t>& pixels() const;  // kAtlasSize x kAtlasSize, one byte each, rows top first
    bool hasGlyph(char32_t codepoint) const;

    // Height of one line, and the width of one line of text, at `pixelSize`.
    float lineHeight(float pixelSize) const;
    float measureLine(std::u32string_view line, float pixelSize) const;
    TextLayout layout(std::string_view utf8, float pixelSize, const TextBox& box) const;

private:
    struct Impl;
    std::vector<std::u32string> breakLines(const std::vector<char32_t>& text, float pixelSize, float width, bool wrap) const;
    std::unique_ptr<Impl> mImpl;
};

}  // namespace engine
