/*
 * Gathers a frame's quads into runs that can each be drawn with one call. addRect and addText pack
 * mode, shape, size and fill into the vectors the shader reads and hand each quad to addQuad,
 * which asks rangeFor for the run to join. Quads wait in per-run lists until vertices() or
 * ranges() is called; flatten then copies them into one array, which serves later calls until
 * another quad is added or clear() empties the batch.
 */
#include "ui_batch.h"

#include <algorithm>
#include <string>

#include <glm/common.hpp>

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

namespace {

// The program a quad needs for its mode, shape and fill.
UiProgram uiProgramFor(UiMode mode, UiShape shape, int fillMethod) {
    // A radial fill is decided before the mode, because only the Radial program tests the angle;
    // any other would draw the quad as if full. Radial tells glyph, texture and shape apart itself
    // from the style vector.
    if (fillMethod == 3) return UiProgram::Radial;
    if (mode == UiMode::Glyph) return UiProgram::Glyph;
    if (mode == UiMode::Textured) return UiProgram::Textured;
    const bool plain = shape == UiShape::Square || shape == UiShape::Circle || shape == UiShape::Rounded || shape == UiShape::Ring;
    return plain ? UiProgram::Shape : UiProgram::Icon;
}

}  // namespace

bool UiBatch::Bounds::overlaps(const Bounds& o) const {
    // Quads that only touch count too: their soft edges may share a pixel.
    return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
}

void UiBatch::clear() {
    mRanges.clear();
    mQuadCount = 0;
    mVertices.clear();
    mDrawRanges.clear();
    mFlat = true;
}

// Say A uses texture 1 and B texture 2. A new quad with texture 1 joins A's range if it is clear
// of B's quads, but gets a new range if it touches one, since joining A would draw it beneath B.
// The returned reference lasts only until mRanges grows again.
UiBatch::Range& UiBatch::rangeFor(UiProgram program, GLuint texture, const Bounds& quad) {
    // Back through the ranges to the latest one with the same program and texture, unless a quad
    // on the way lies over this one and must stay drawn after it.
    for (std::size_t i = mRanges.size(); i-- > 0;) {
        Range& range = mRanges[i];
        if (range.program == program && range.texture == texture) return range;
        // The bounds are a cheap first test; a range's quads may leave gaps inside them, so a hit
        // still has to be checked quad by quad.
        if (!range.bounds.overlaps(quad)) continue;
        const bool covered = std::any_of(range.quads.begin(), range.quads.end(), [&](const Bounds& b) { return b.overlaps(quad); });
        if (covered) break;
    }
    mRanges.push_back({program, texture, quad, {}, {}});
    return mRanges.back();
}

void UiBatch::addQuad(const glm::vec2& min, const glm::vec2& max, const glm::vec2& uvMin, const glm::vec2& uvMax, const glm::vec4& color,
                      const glm::vec4& style, const glm::vec4& fill, UiProgram program, GLuint texture) {
    // Corners are put in order for the overlap test only; the vertices below keep them as given.
    const Bounds quad{glm::min(min, max), glm::max(min, max)};
    Range& range = rangeFor(program, texture, quad);
    range.bounds = {glm::min(range.bounds.min, quad.min), glm::max(range.bounds.max, quad.max)};
    range.quads.push_back(quad);
    ++mQuadCount;
    mFlat = false;
    const UiVertex corners[4] = {
        {{min.x, min.y}, {uvMin.x, uvMin.y}, {0.0f, 0.0f}, color, style, fill},
        {{max.x, min.y}, {uvMax.x, uvMin.y}, {1.0f, 0.0f}, color, style, fill},
        {{max.x, max.y}, {uvMax.x, uvMax.y}, {1.0f, 1.0f}, color, style, fill},
        {{min.x, max.y}, {uvMin.x, uvMax.y}, {0.0f, 1.0f}, color, style, fill},
    };
    for (const int i : {0, 1, 2, 0, 2, 3}) range.vertices.push_back(corners[i]);
}

void UiBatch::flatten() const {
    if (mFlat) return;
    mVertices.clear();
    mDrawRanges.clear();
    for (const Range& range : mRanges) {
        // The start is taken before the copy: ranges of 12 and 6 vertices get first 0 and first
        // 12.
        mDrawRanges.push_back({range.program, range.texture, mVertices.size(), range.vertices.size()});
        mVertices.insert(mVertices.end(), range.vertices.begin(), range.vertices.end());
    }
    mFlat = true;
}

const std::vector<UiVertex>& UiBatch::vertices() const {
    flatten();
    return mVertices;
}

const std::vector<UiDrawRange>& UiBatch::ranges() const {
    flatten();
    return mDrawRanges;
}

void UiBatch::addRect(const glm::vec2& min, const glm::vec2& size, const glm::vec4& color, UiShape shape, const UiFill& fill,
                      GLuint texture) {
    if (size.x <= 0.0f || size.y <= 0.0f || color.w <= 0.0f) return;
    if (fill.method != 0 && fill.amount <= 0.0f) return;
    const glm::vec4 style(static_cast<float>(texture ? UiMode::Textured : UiMode::Shape), static_cast<float>(shape), size.x, size.y);
    // For straight fills, origin 0 fills from the low edge and any other from the high one: amount
    // 0.3 from the high edge keeps local coordinates of 0.7 and up. For radial fills, each step of
    // origin moves the start a quarter turn clockwise from the top.
    const glm::vec4 fillParams(static_cast<float>(fill.method), std::clamp(fill.amount, 0.0f, 1.0f), static_cast<float>(fill.origin),
                               fill.clockwise ? 1.0f : 0.0f);
    const UiMode mode = texture ? UiMode::Textured : UiMode::Shape;
    addQuad(min, min + size, {0.0f, 0.0f}, {1.0f, 1.0f}, color, style, fillParams, uiProgramFor(mode, shape, fill.method), texture);
}

void UiBatch::addText(const TextLayout& layout, const glm::vec4& color) {
    if (color.w <= 0.0f) return;
    for (const GlyphQuad& g : layout.quads) {
        const glm::vec4 style(static_cast<float>(UiMode::Glyph), 0.0f, g.max.x - g.min.x, g.max.y - g.min.y);
        addQuad(g.min, g.max, g.uvMin, g.uvMax, color, style, glm::vec4(0.0f, 1.0f, 0.0f, 1.0f), UiProgram::Glyph, 0);
    }
}

}  // namespace engine
