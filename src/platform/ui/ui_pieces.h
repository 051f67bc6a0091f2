#pragma once
// The pieces of the UI a player sees on top now: every element of the canvases that is drawn or takes
// a finger (an image, a text with words, a control), in draw order. Pieces beneath a modal layer (a
// full-screen image that catches pointers, such as a pause screen's shade) are left out, and so are
// pieces off the screen and pictures from one side of the screen to the other (fades, skies, hills).
// This is what an ad must never cover.
#include <vector>

#include <glm/vec2.hpp>

#include "rect_transform.h"

namespace engine {

class Runtime;
class SceneObject;

struct UiPiece {
    SceneObject* object = nullptr;
    ScreenRect rect;
};

std::vector<UiPiece> uiPiecesOnTop(Runtime& runtime, const glm::vec2& screen);

// Whether two screen rectangles share more than an edge.
bool overlaps(const ScreenRect& a, const ScreenRect& b);

}  // namespace engine
