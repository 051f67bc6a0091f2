/*
 * Turns rectangles and laid-out text into one flat list of triangle vertices, six per quad, plus
 * the ranges that tell which sprite texture each run of vertices needs. addRect and addText drop
 * what would be invisible, pack the shader's parameters into the vertices and hand over to
 * addQuad, which appends to both lists and so keeps them in step.
 */
#include "ui_batch.h"

#include <algorithm>
#include <string>

namespace engine {

UiShape uiShapeFromName(const std::string& name) {
    if (name == "circle") return UiShape::Circle;
    if (name == "rounded") return UiShape::Rounded;
    if (name == "ring") return UiShape::Ring;
    if (name == "arrow") return UiShape::Arrow;
    if (name == "stars1") return UiShape::Stars1;
    if (name == "stars2") return UiShape::Stars2;
    if (name == "stars3") return UiShape::Stars3;
    if (name == "stars4") return UiShape::Stars4;
    if (name == "padlock") return UiShape::Padlock;
    return UiShape::Square;
}

void UiBatch::clear() {
    mVertices.clear();
    mRanges.clear();
}

void UiBatch::addQuad(const glm::vec2& min, const glm::vec2& max, const glm::vec2& uvMin, const glm::vec2& uvMax, const glm::vec4& color,
                      const glm::vec4& style, const glm::vec4& fill, GLuint texture) {
    // Texture 0 means the quad needs none: it joins the open range, and a range without a texture
    // takes on the first one that arrives. A shape, sprite texture 7, a glyph and texture 7 again
    // make one range; texture 8 after them opens a second.
    if (mRanges.empty() || (texture != 0 && mRanges.back().texture != 0 && mRanges.back().texture != texture)) {
        mRanges.push_back({texture, mVertices.size(), 0});
    } else if (texture != 0) {
        mRanges.back().texture = texture;
    }
    const UiVertex corners[4] = {
        {{min.x, min.y}, {uvMin.x, uvMin.y}, {0.0f, 0.0f}, color, style, fill},
        {{max.x, min.y}, {uvMax.x, uvMin.y}, {1.0f, 0.0f}, color, style, fill},
        {{max.x, max.y}, {uvMax.x, uvMax.y}, {1.0f, 1.0f}, color, style, fill},
        {{min.x, max.y}, {uvMin.x, uvMax.y}, {0.0f, 1.0f}, color, style, fill},
    };
    for (const int i : {0, 1, 2, 0, 2, 3}) mVertices.push_back(corners[i]);
    mRanges.back().count += 6;
}

void UiBatch::addRect(const glm::vec2& min, const glm::vec2& size, const glm::vec4& color, UiShape shape, const UiFill& fill,
                      GLuint texture) {
    if (size.x <= 0.0f || size.y <= 0.0f || color.w <= 0.0f) return;
    // Method 0 ignores the amount, so only a real partial fill can be empty here.
    if (fill.method != 0 && fill.amount <= 0.0f) return;
    const glm::vec4 style(static_cast<float>(texture ? UiMode::Textured : UiMode::Shape), static_cast<float>(shape), size.x, size.y);
    const glm::vec4 fillParams(static_cast<float>(fill.method), std::clamp(fill.amount, 0.0f, 1.0f), static_cast<float>(fill.origin),
                               fill.clockwise ? 1.0f : 0.0f);
    addQuad(min, min + size, {0.0f, 0.0f}, {1.0f, 1.0f}, color, style, fillParams, texture);
}

void UiBatch::addText(const TextLayout& layout, const glm::vec4& color) {
    if (color.w <= 0.0f) return;
    for (const GlyphQuad& g : layout.quads) {
        const glm::vec4 style(static_cast<float>(UiMode::Glyph), 0.0f, g.max.x - g.min.x, g.max.y - g.min.y);
        // Fill method 0 keeps the glyph whole, and texture 0 stops text from splitting a range.
        addQuad(g.min, g.max, g.uvMin, g.uvMax, color, style, glm::vec4(0.0f, 1.0f, 0.0f, 1.0f), 0);
    }
}

}  // namespace engine
