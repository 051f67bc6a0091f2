#pragma once
// A root of UI drawn over the 3D view. It scales its reference resolution to the screen: `matchWidthOrHeight`
// 0 follows the width, 1 the height, and values between blend the two (in log space, so the result
// does not favour either side). Canvases draw in `sortingOrder`, then in scene order; inside a canvas
// children draw after their parent and later siblings on top.
#include <vector>

#include <glm/vec2.hpp>

#include "platform/object/component.h"
#include "platform/scene/structure_stamp.h"

namespace engine {

class Image;
class RectTransform;
class Runtime;
class Selectable;
class Text;

// An element of a canvas with the components the UI's hit tests and layout ask of it.
struct UiElement {
    SceneObject* object = nullptr;
    const RectTransform* rect = nullptr;
    const Image* image = nullptr;
    const Text* text = nullptr;
    Selectable* control = nullptr;
};

class Canvas : public Component {
public:
    // Editor-set.
    glm::vec2 referenceResolution{1920.0f, 1080.0f};
    float matchWidthOrHeight = 1.0f;
    int sortingOrder = 0;

    // Screen pixels per reference unit on a screen of `screenSize` pixels.
    float scaleFactor(const glm::vec2& screenSize) const;
    // Whether no canvas above this one in the hierarchy takes it in.
    bool isRootCanvas() const;
    // Its elements with their parts, itself first, in draw order, active or not: kept until its scene's
    // structure changes, since presses and the banners' room check ask for them every frame.
    const std::vector<UiElement>& elements() const;

private:
    mutable StructureStamp mElementsStamp;
    mutable std::vector<UiElement> mElements;
};

// The root canvases of the loaded scenes that are on (active and enabled), bottom first.
std::vector<Canvas*> canvasesInDrawOrder(Runtime& runtime);

// The elements of a canvas that are active in the hierarchy, in draw order (bottom first).
std::vector<SceneObject*> canvasElementsInDrawOrder(const Canvas& canvas);

}  // namespace engine
