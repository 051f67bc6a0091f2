/*
 * Turns anchors, pivot and offsets into a pixel rectangle by working down from the screen through
 * each laid-out parent. Only the links to the parent and root canvas are cached; positions are
 * read on each call, so a moved panel shows up at once.
 */
#include "rect_transform.h"

#include "canvas.h"
#include "platform/object/scene_object.h"
#include "platform/scene/scene.h"

namespace engine {

namespace {

const Canvas* rootCanvasAbove(const SceneObject& object) {
    const Canvas* root = nullptr;
    for (const SceneObject* o = &object; o; o = o->parent()) {
        // The walk goes on to the top, so the outermost canvas wins over nested ones.
        if (const Canvas* c = o->getComponent<Canvas>()) root = c;
    }
    return root;
}

}  // namespace

const RectTransform::Links& RectTransform::links() const {
    const SceneObject& self = gameObject();
    const Scene& scene = self.scene();
    if (mLinks.stamp.holds(scene)) return mLinks;
    Links links;
    links.stamp.take(scene);
    const Canvas* own = self.getComponent<Canvas>();
    links.coversScreen = own && own->isRootCanvas();
    // Ancestors without a RectTransform are skipped, and with none at all the screen serves as the
    // parent.
    for (const SceneObject* p = self.parent(); p; p = p->parent()) {
        if (const RectTransform* rt = p->getComponent<RectTransform>()) {
            links.parent = rt;
            break;
        }
    }
    links.rootCanvas = rootCanvasAbove(self);
    mLinks = links;
    return mLinks;
}

ScreenRect RectTransform::screenRect(const glm::vec2& screenSize) const {
    const Links& linked = links();
    if (linked.coversScreen) return {glm::vec2(0.0f), screenSize};
    const ScreenRect parentRect = linked.parent ? linked.parent->screenRect(screenSize) : ScreenRect{glm::vec2(0.0f), screenSize};
    const float scale = linked.rootCanvas ? linked.rootCanvas->scaleFactor(screenSize) : 1.0f;

    const glm::vec2 anchorLow = parentRect.min + parentRect.size * anchorMin;
    const glm::vec2 anchorHigh = parentRect.min + parentRect.size * anchorMax;
    const glm::vec2 offset = anchoredPosition + glm::vec2(transform().localPosition());
    ScreenRect rect;
    // Anchors 0 to 1 across a 1920 pixel parent with a sizeDelta of -40 at scale 1 give a width of
    // 1880.
    rect.size = (anchorHigh - anchorLow) + sizeDelta * scale;
    const glm::vec2 pivotPoint = anchorLow + (anchorHigh - anchorLow) * pivot + offset * scale;
    rect.min = pivotPoint - rect.size * pivot;
    return rect;
}

}  // namespace engine
