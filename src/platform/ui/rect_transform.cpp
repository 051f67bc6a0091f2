/*
 * Computes where a UI element lies in pixels by recursion: it takes the rectangle of the nearest
 * ancestor that has a RectTransform, up to the root canvas or the bare screen, and places itself
 * inside. Anchors are fractions of that rectangle, while sizes and offsets are reference units
 * multiplied by the root canvas's scale. Nothing is cached, so a call sees the current layout of
 * the ancestors it passes.
 */
#include "rect_transform.h"

#include "canvas.h"
#include "platform/object/scene_object.h"

namespace engine {

namespace {

// Keeps overwriting `root` on the way up, so with nested canvases the outermost one wins; the
// object itself counts too.
const Canvas* rootCanvasAbove(const SceneObject& object) {
    const Canvas* root = nullptr;
    for (const SceneObject* o = &object; o; o = o->parent()) {
        if (const Canvas* c = o->getComponent<Canvas>()) root = c;
    }
    return root;
}

}  // namespace

ScreenRect RectTransform::screenRect(const glm::vec2& screenSize) const {
    const SceneObject& self = gameObject();
    if (const Canvas* canvas = self.getComponent<Canvas>(); canvas && canvas->isRootCanvas()) {
        return {glm::vec2(0.0f), screenSize};
    }
    ScreenRect parentRect{glm::vec2(0.0f), screenSize};
    // Ancestors without a RectTransform are passed over; if none has one, the whole screen stays
    // the parent rectangle.
    for (const SceneObject* p = self.parent(); p; p = p->parent()) {
        if (const RectTransform* rt = p->getComponent<RectTransform>()) {
            parentRect = rt->screenRect(screenSize);
            break;
        }
    }
    const Canvas* canvas = rootCanvasAbove(self);
    const float scale = canvas ? canvas->scaleFactor(screenSize) : 1.0f;

    const glm::vec2 anchorLow = parentRect.min + parentRect.size * anchorMin;
    const glm::vec2 anchorHigh = parentRect.min + parentRect.size * anchorMax;
    const glm::vec2 offset = anchoredPosition + glm::vec2(transform().localPosition());
    ScreenRect rect;
    rect.size = (anchorHigh - anchorLow) + sizeDelta * scale;
    // With a parent 1920 wide at x 0, both anchors and the pivot at 0.5, sizeDelta 100, no offset
    // and scale 1, the width is 100, the pivot point 960 and min.x 960 - 50 = 910.
    const glm::vec2 pivotPoint = anchorLow + (anchorHigh - anchorLow) * pivot + offset * scale;
    rect.min = pivotPoint - rect.size * pivot;
    return rect;
}

}  // namespace engine
