/*
 * Walks the ad rectangles twice, first for fills and then for centred labels, and appends both to
 * the caller's batch; nothing is kept between calls.
 */
#include "ad_layer.h"

#include "font_atlas.h"
#include "platform/sdk/ad_screen.h"
#include "ui_batch.h"

namespace engine {

namespace {

// An explicit circle or rounded shape wins; a square that is a button still comes out rounded.
UiShape shapeOf(const ads::AdRect& r) {
    switch (r.shape) {
    case ads::AdRect::Shape::Circle: return UiShape::Circle;
    case ads::AdRect::Shape::Rounded: return UiShape::Rounded;
    case ads::AdRect::Shape::Square: break;
    }
    return r.isButton() ? UiShape::Rounded : UiShape::Square;
}

}  // namespace

void addAdLayer(const std::vector<ads::AdRect>& rects, const FontAtlas& font, UiBatch& out) {
    // Every rectangle first, then every text over them: a creative of a dozen pieces stays two draws.
    for (const ads::AdRect& r : rects) {
        if (r.color.w > 0.0f) out.addRect(r.min, r.size, r.color, shapeOf(r));
    }
    if (!font.loaded()) return;
    for (const ads::AdRect& r : rects) {
        if (r.text.empty() || r.textSize <= 0.0f) continue;
        // Yellow (1, 1, 0) weighs 0.89 and gets dark ink, pure red 0.3 and gets white. The fill's
        // alpha is not weighed.
        const float luminance = 0.3f * r.color.x + 0.59f * r.color.y + 0.11f * r.color.z;
        const glm::vec4 ink = luminance > 0.6f ? glm::vec4(0.1f, 0.1f, 0.12f, 1.0f) : glm::vec4(1.0f);
        TextBox box;
        box.min = r.min;
        box.size = r.size;
        box.alignX = 0.5f;
        box.alignY = 0.5f;
        out.addText(font.layout(r.text, r.textSize, box), ink);
    }
}

}  // namespace engine
