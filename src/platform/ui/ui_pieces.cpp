#include "ui_pieces.h"

#include "canvas.h"
#include "image.h"
#include "platform/object/scene_object.h"
#include "selectable.h"
#include "text.h"

namespace engine {

namespace {

constexpr float kFullScreenShare = 0.9f;  // of a side: a layer across the screen, not a piece on it

bool isControl(const UiElement& e) { return e.control && e.control->enabled(); }

bool isDrawn(const UiElement& e) {
    if (e.image && e.image->enabled() && (e.image->color.a > 0.0f || e.image->raycastTarget)) return true;
    return e.text && e.text->enabled() && !e.text->text.empty() && e.text->color.a > 0.0f;
}

bool isModal(const UiElement& e) { return e.image && e.image->enabled() && e.image->raycastTarget; }

}  // namespace

bool overlaps(const ScreenRect& a, const ScreenRect& b) {
    return a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y && b.min.y < a.max().y;
}

std::vector<UiPiece> uiPiecesOnTop(Runtime& runtime, const glm::vec2& screen) {
    std::vector<UiPiece> out;
    const ScreenRect whole{{0.0f, 0.0f}, screen};
    for (const Canvas* canvas : canvasesInDrawOrder(runtime)) {
        for (const UiElement& e : canvas->elements()) {
            if (!e.rect || !e.object->activeInHierarchy() || !(isControl(e) || isDrawn(e))) continue;
            const ScreenRect rect = e.rect->screenRect(screen);
            if (rect.size.x <= 0.5f || rect.size.y <= 0.5f || !overlaps(rect, whole)) continue;
            const bool wide = rect.size.x >= screen.x * kFullScreenShare, tall = rect.size.y >= screen.y * kFullScreenShare;
            if (wide && tall) {
                // What lies beneath a layer that takes every finger can be neither seen clearly nor pressed.
                if (isModal(e)) out.clear();
                continue;
            }
            // A picture from one side of the screen to the other is a backdrop (sky, hills), not a piece.
            if ((wide || tall) && !isControl(e) && !e.text) continue;
            out.push_back({e.object, rect});
        }
    }
    return out;
}

}  // namespace engine
