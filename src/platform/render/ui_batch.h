#pragma once
// The UI of one frame as quads in screen pixels (y up): procedural sprite shapes, textured sprites
// and text glyphs, each with an optional partial fill (progress bars, radial gauges). Quads keep
// the order they were added in, which is the canvases' draw order; a change of sprite texture starts
// a new draw range, everything else shares one.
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

struct UiDrawRange {
    GLuint texture = 0;  // the sprite texture of the range; 0 when none is needed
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

    const std::vector<UiVertex>& vertices() const { return mVertices; }
    const std::vector<UiDrawRange>& ranges() const { return mRanges; }
    std::size_t quadCount() const { return mVertices.size() / 6; }

private:
    void addQuad(const glm::vec2& min, const glm::vec2& max, const glm::vec2& uvMin, const glm::vec2& uvMax, const glm::vec4& color,
                 const glm::vec4& style, const glm::vec4& fill, GLuint texture);

    std::vector<UiVertex> mVertices;
    std::vector<UiDrawRange> mRanges;
};

}  // namespace engine
