#pragma once
// The UI of one frame as quads in screen pixels (y up): procedural sprite shapes, textured sprites
// and text glyphs, each with an optional partial fill (progress bars, radial gauges). Each quad needs
// one of a few shader programs (UiProgram) and, if textured, its texture; quads that need the same
// go into one draw range. A quad joins an earlier range only when no quad between that range and it
// overlaps it, so every pixel is blended in the canvases' draw order.
#include <cstddef>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "font_atlas.h"
#include "gl.h"

namespace engine {

enum class UiShape {
    Square = 0,
    Circle = 1,
    Rounded = 2,
    Ring = 3,
    Arrow = 4,
    Stars1 = 5,
    Stars2 = 6,
    Stars3 = 7,
    Stars4 = 8,
    Padlock = 9
};
enum class UiMode { Shape = 0, Glyph = 1, Textured = 2 };

struct UiFill {
    int method = 0;       // 0 none, 1 horizontal, 2 vertical, 3 radial (as Image's FillMethod)
    float amount = 1.0f;  // 0..1
    int origin = 0;       // see Image::fillOrigin
    bool clockwise = true;
};

struct UiVertex {
    glm::vec2 position{0.0f};
    glm::vec2 uv{0.0f};     // texture or atlas coordinates
    glm::vec2 local{0.0f};  // 0..1 across the quad, y up: fills and shapes use it
    glm::vec4 color{1.0f};
    glm::vec4 style{0.0f};  // mode, shape, quad width, quad height in pixels
    glm::vec4 fill{0.0f};   // method, amount, origin, clockwise
};

// The shader a quad needs: a software rasteriser runs every branch of a shader on every pixel, so
// each kind of quad gets a program with only its own work (ui_pass.h).
enum class UiProgram {
    Glyph = 0,     // text: the font atlas's coverage
    Textured = 1,  // a sprite's texture, with a straight fill
    Shape = 2,     // square, circle, rounded box or ring, with a straight fill
    Icon = 3,      // every shape (arrows, stars, padlocks too), with a straight fill
    Radial = 4,    // anything with a radial fill (gauges)
};
constexpr int kUiProgramCount = 5;

struct UiDrawRange {
    UiProgram program = UiProgram::Shape;
    GLuint texture = 0;  // the sprite texture of a textured range; 0 when none is needed
    std::size_t first = 0;
    std::size_t count = 0;
};

// A shape's name as sprites declare it ("square", "circle", "rounded", "ring", "arrow", and "stars1"
// to "stars4", a row of that many stars for ratings, and "padlock"); unknown names draw as squares.
UiShape uiShapeFromName(const std::string& name);

class UiBatch {
public:
    void clear();
    void addRect(const glm::vec2& min, const glm::vec2& size, const glm::vec4& color, UiShape shape, const UiFill& fill = {},
                 GLuint texture = 0);
    void addText(const TextLayout& layout, const glm::vec4& color);

    // Every range's quads in drawing order, six vertices a quad, and the ranges over them.
    const std::vector<UiVertex>& vertices() const;
    const std::vector<UiDrawRange>& ranges() const;
    std::size_t quadCount() const { return mQuadCount; }

private:
    struct Bounds {
        glm::vec2 min, max;
        bool overlaps(const Bounds& o) const;
    };
    struct Range {
        UiProgram program;
        GLuint texture;
        Bounds bounds;  // around all its quads
        std::vector<Bounds> quads;
        std::vector<UiVertex> vertices;
    };
    void addQuad(const glm::vec2& min, const glm::vec2& max, const glm::vec2& uvMin, const glm::vec2& uvMax, const glm::vec4& color,
                 const glm::vec4& style, const glm::vec4& fill, UiProgram program, GLuint texture);
    Range& rangeFor(UiProgram program, GLuint texture, const Bounds& quad);
    void flatten() const;

    std::vector<Range> mRanges;
    std::size_t mQuadCount = 0;
    mutable std::vector<UiVertex> mVertices;  // flattened from mRanges when asked for
    mutable std::vector<UiDrawRange> mDrawRanges;
    mutable bool mFlat = true;
};

}  // namespace engine
