#include "ui_pieces.h"

#include "canvas.h"
#include "image.h"
#include "platform/object/scene_object.h"
#include "selectable.h"
#include "text.h"

namespace engine {

namespace {

constexpr float kFullScreenShare = 0.9f;  // of a side: a layer across the screen, not a piece on it

bool isControl(const SceneObject& o) {
    const Selectable* control = o.getComponent<Selectable>();
    return control && control->enabled();
}

bool isDrawn(const SceneObject& o) {
    if (const Image* image = o.getComponent<Image>(); image && image->enabled() && (image->color.a > 0.0f || image->raycastTarget)) {
        return true;
    }
    const Text* text = o.getComponent<Text>();
    return text && text->enabled() && !text->text.empty() && text->color.a > 0.0f;
}

bool isModal(const SceneObject& o) {
    const Image* image = o.getComponent<Image>();
    return image && image->enabled() && image->raycastTarget;
}

}  // namespace

bool overlaps(const ScreenRect& a, const ScreenRect& b) {
    return a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y && b.min.y < a.max().y;
}

std::vector<UiPiece> uiPiecesOnTop(Runtime& runtime, const glm::vec2& screen) {
    std::vector<UiPiece> out;
    const ScreenRect whole{{0.0f, 0.0f}, screen};
    for (const Canvas* canvas : canvasesInDrawOrder(runtime)) {
        for (SceneObject* o : canvasElementsInDrawOrder(*canvas)) {
            const RectTransform* rt = o->getComponent<RectTransform>();
            if (!rt || !(isControl(*o) || isDrawn(*o))) continue;
            const ScreenRect rect = rt->screenRect(screen);
            if (rect.size.x <= 0.5f || rect.size.y <= 0.5f || !overlaps(rect, whole)) continue;
            const bool wide = rect.size.x >= screen.x * kFullScreenShare, tall = rect.size.y >= screen.y * kFullScreenShare;
            if (wide && tall) {
                // What lies beneath a layer that takes every finger can be neither seen clearly nor pressed.
                if (isModal(*o)) out.clear();
                continue;
            }
            // A picture from one side of the screen to the other is a backdrop (sky, hills), not a piece.
            if ((wide || tall) && !isControl(*o) && !o->getComponent<Text>()) continue;
            out.push_back({o, rect});
        }
    }
    return out;
}

}  // namespace engine
