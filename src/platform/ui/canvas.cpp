/*
 * Works out how large a canvas is drawn and in what order canvases and their elements stack. The
 * hit tests read these lists backwards to find what is on top, so the order built here also
 * decides who gets a press.
 */
#include "canvas.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "image.h"
#include "platform/object/scene_object.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene.h"
#include "rect_transform.h"
#include "selectable.h"
#include "text.h"

namespace engine {

float Canvas::scaleFactor(const glm::vec2& screenSize) const {
    // Zero or negative sizes have no usable logarithm, so they fall back to a scale of 1.
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screenSize.x <= 0.0f || screenSize.y <= 0.0f) {
        return 1.0f;
    }
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float logWidth = std::log2(screenSize.x / referenceResolution.x);
    const float logHeight = std::log2(screenSize.y / referenceResolution.y);
    // With a 1920x1080 reference on a 2400x1080 screen, match 0 gives 1.25, match 1 gives 1, and
    // 0.5 gives about 1.118, the square root of 1.25.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

bool Canvas::isRootCanvas() const {
    for (const SceneObject* p = gameObject().parent(); p; p = p->parent()) {
        if (p->getComponent<Canvas>()) return false;
    }
    return true;
}

// The returned list is rebuilt in place after a structure change, so do not keep the reference
// across one. Inactive elements stay in, and callers check activity themselves.
const std::vector<UiElement>& Canvas::elements() const {
    const Scene& scene = gameObject().scene();
    if (mElementsStamp.holds(scene)) return mElements;
    mElements.clear();
    const std::function<void(SceneObject&)> visit = [&](SceneObject& o) {
        mElements.push_back(
            {&o, o.getComponent<RectTransform>(), o.getComponent<Image>(), o.getComponent<Text>(), o.getComponent<Selectable>()});
        for (Transform* child : o.transform().children()) visit(child->object());
    };
    visit(gameObject());
    mElementsStamp.take(scene);
    return mElements;
}

std::vector<Canvas*> canvasesInDrawOrder(Runtime& runtime) {
    std::vector<Canvas*> out;
    for (Scene* scene : {&runtime.activeScene(), &runtime.persistentScene()}) {
        for (Canvas* c : scene->componentsOfType<Canvas>()) {
            if (c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
        }
    }
    // The sort must be stable: on equal sortingOrder, canvases of the persistent scene stay after,
    // and so above, those of the active scene.
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

std::vector<SceneObject*> canvasElementsInDrawOrder(const Canvas& canvas) {
    std::vector<SceneObject*> out;
    for (const UiElement& e : canvas.elements()) {
        if (e.object->activeInHierarchy()) out.push_back(e.object);
    }
    return out;
}

}  // namespace engine
