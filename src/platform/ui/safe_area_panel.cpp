/*
 * Saves the rectangle's anchors once in Awake and recomputes them from that copy on each Update,
 * so the insets never compound from frame to frame.
 */
#include "safe_area_panel.h"

#include "platform/object/scene_object.h"
#include "platform/runtime/services.h"
#include "platform/system/system.h"
#include "rect_transform.h"

namespace engine {

void SafeAreaPanel::Awake() {
    mRect = gameObject().getComponent<RectTransform>();
    if (mRect) {
        mAnchorMin = mRect->anchorMin;
        mAnchorMax = mRect->anchorMax;
    }
}

void SafeAreaPanel::Update() {
    if (!mRect) return;
    SystemServices::SafeArea area;
    if (const SystemServices* system = services().system) area = system->safeArea();
    // UI anchors run from the bottom-left corner.
    const glm::vec2 lo(area.left, area.bottom);
    const glm::vec2 hi(1.0f - area.right, 1.0f - area.top);
    // With left and right insets of 0.1, a saved x anchor of 1 becomes 0.9 and 0.5 stays 0.5.
    mRect->anchorMin = lo + (hi - lo) * mAnchorMin;
    mRect->anchorMax = lo + (hi - lo) * mAnchorMax;
}

}  // namespace engine
