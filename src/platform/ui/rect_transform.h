#pragma once
// The layout of a UI element inside its parent's rectangle, in the units of its canvas's reference
// resolution. The canvas scales those units to the screen (canvas.h), so one layout fits phones from
// 16:9 to 20:9.
//
// Screen rectangles are in pixels with the origin at the bottom-left corner and y up (the window host
// turns its top-left pointer coordinates around). An element's pivot sits at the point between its
// anchors given by `pivot`, moved by `anchoredPosition` plus its transform's local x and y, so game
// code that moves a panel by its local position moves it on screen too.
#include <glm/vec2.hpp>

#include "platform/object/component.h"
#include "platform/scene/structure_stamp.h"

namespace engine {

class Canvas;

struct ScreenRect {
    glm::vec2 min{0.0f};
    glm::vec2 size{0.0f};
    glm::vec2 max() const { return min + size; }
    glm::vec2 center() const { return min + size * 0.5f; }
    bool contains(const glm::vec2& point) const {
        return point.x >= min.x && point.y >= min.y && point.x <= min.x + size.x && point.y <= min.y + size.y;
    }
};

class RectTransform : public Component {
public:
    // Editor-set.
    glm::vec2 anchorMin{0.5f, 0.5f};  // fractions of the parent's rectangle
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};          // fractions of this rectangle
    glm::vec2 anchoredPosition{0.0f};     // reference units, from the anchors' pivot point
    glm::vec2 sizeDelta{100.0f, 100.0f};  // reference units, added to the span between the anchors

    // Where the element lies on a screen of `screenSize` pixels (the root canvas covers the screen).
    ScreenRect screenRect(const glm::vec2& screenSize) const;

private:
    // The element it is laid out in and the canvases above it: found again only when its scene's
    // structure changes, since the UI's hit tests and the banners' room check ask every frame.
    struct Links {
        StructureStamp stamp;
        const RectTransform* parent = nullptr;
        const Canvas* rootCanvas = nullptr;
        bool coversScreen = false;  // it is a root canvas itself
    };
    const Links& links() const;
    mutable Links mLinks;
};

}  // namespace engine
