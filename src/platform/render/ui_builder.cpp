/*
 * Walks the canvases in draw order and turns their images and texts into quads in a UiBatch. Each
 * canvas is gone through twice: the first pass notes which images toggles hide and which objects
 * sliders place, the second lays out and emits. One pass would not do, as a part could come before
 * the control that governs it. Quads are appended without clearing the batch, so the caller
 * decides when it starts empty and whether toasts share it.
 */
#include "ui_builder.h"

#include <algorithm>
#include <map>
#include <set>

#include "platform/graphics/sprite.h"
#include "platform/object/scene_object.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/services.h"
#include "platform/system/system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace engine {

namespace {

// Ancestors without a RectTransform are skipped, so the nearest one that has a rectangle counts;
// with none, the whole screen does.
ScreenRect parentRect(const SceneObject& object, const glm::vec2& screen) {
    for (const SceneObject* p = object.parent(); p; p = p->parent()) {
        if (const RectTransform* rt = p->getComponent<RectTransform>()) return rt->screenRect(screen);
    }
    return {glm::vec2(0.0f), screen};
}

// A slider part's rectangle with its anchors along the slider's axis moved to the value: the fill
// spans from the start to the value, the handle is centred on it.
ScreenRect sliderPartRect(const Slider& slider, const RectTransform& part, bool isFill, const glm::vec2& screen) {
    const ScreenRect parent = parentRect(part.gameObject(), screen);
    const ScreenRect own = part.screenRect(screen);
    const int axis = slider.isVertical() ? 1 : 0;
    const bool reversed = slider.direction == SliderDirection::RightToLeft || slider.direction == SliderDirection::TopToBottom;
    const float v = slider.normalizedValue();
    // Starting from the part's own rectangle keeps its position and size across the slider; only
    // the axis along it is replaced below.
    ScreenRect out = own;
    const float start = parent.min[axis];
    const float length = parent.size[axis];
    // With a parent starting at 100, 200 long, and a value of 0.25, the fill spans 100 to 150, or
    // 250 to 300 when reversed. A handle 20 wide is centred on 150 and so starts at 140, or is
    // centred on 250 when reversed.
    if (isFill) {
        const float a = reversed ? start + length * (1.0f - v) : start;
        const float b = reversed ? start + length : start + length * v;
        out.min[axis] = a;
        out.size[axis] = b - a;
    } else {
        const float centre = start + length * (reversed ? 1.0f - v : v);
        out.min[axis] = centre - own.size[axis] * 0.5f;
    }
    return out;
}

// Relies on the enum running in rows of three: value 5 is column 2 of row 1, giving x 1.0 and y
// 0.5. Reordering the enumerators would move every text.
void alignmentOf(TextAlignment a, float& x, float& y) {
    const int i = static_cast<int>(a);
    x = static_cast<float>(i % 3) * 0.5f;
    y = static_cast<float>(i / 3) * 0.5f;
}

constexpr float kToastFadeSeconds = 0.4f;

// The short messages of SystemServices, over every canvas: a dark rounded plate low in the middle
// of the screen that fades in, stays and fades out. Sizes follow the screen's height as canvases do.
void addToasts(SystemServices& system, const FontAtlas& font, const glm::vec2& screen, UiBatch& out) {
    const double now = system.now();
    const float scale = screen.y / 1080.0f;
    float bottom = screen.y * 0.14f;
    for (const SystemServices::Toast& toast : system.visibleToasts()) {
        const double age = now - toast.shownAt;
        const double left = toast.expiresAt - now;
        // The nearer end of the toast's life sets the fade: 0.1 s after it appears, or before it
        // expires, alpha is 0.25. A toast shown for less than 0.8 s never becomes fully opaque.
        const float alpha = static_cast<float>(std::clamp(std::min(age, left) / kToastFadeSeconds, 0.0, 1.0));
        const float pixelSize = 38.0f * scale;
        const float maxWidth = std::min(screen.x * 0.8f, 1400.0f * scale);
        TextBox measure;
        measure.size = {maxWidth, screen.y};
        // The text is laid out twice: this first time only to learn its extent, from which the
        // plate is sized and centred, then again inside the plate for the quads that are drawn.
        const TextLayout probe = font.layout(toast.text, pixelSize, measure);
        const glm::vec2 padding{44.0f * scale, 26.0f * scale};
        const glm::vec2 plate = probe.extent + 2.0f * padding;
        const glm::vec2 min{(screen.x - plate.x) * 0.5f, bottom};
        out.addRect(min, plate, {0.08f, 0.1f, 0.12f, 0.88f * alpha}, UiShape::Rounded);
        TextBox box;
        box.min = min + padding;
        box.size = probe.extent;
        box.alignX = 0.5f;
        box.alignY = 0.5f;
        out.addText(font.layout(toast.text, pixelSize, box), {1.0f, 1.0f, 1.0f, alpha});
        // The next toast goes above this one, as y grows upward, with a small gap between the
        // plates.
        bottom += plate.y + 16.0f * scale;
    }
}

}  // namespace

void UiBuilder::build(Runtime& runtime, const glm::vec2& screen, UiBatch& out) const {
    for (Canvas* canvas : canvasesInDrawOrder(runtime)) {
        const float scale = canvas->scaleFactor(screen);
        const std::vector<SceneObject*> elements = canvasElementsInDrawOrder(*canvas);

        // Graphics of toggles that are off, and the parts that sliders place.
        std::set<const Image*> hidden;
        // Keyed by the part's object, which is what the second pass looks up; the flag is true for
        // a fill and false for a handle. A disabled slider adds nothing, so its parts stay where
        // their own rectangles put them.
        std::map<const SceneObject*, std::pair<const Slider*, bool>> sliderParts;
        for (const SceneObject* o : elements) {
            for (const Toggle* t : o->getComponents<Toggle>()) {
                if (!t->isOn() && t->graphic) hidden.insert(t->graphic.get());
            }
            if (const Slider* s = o->getComponent<Slider>(); s && s->enabled()) {
                if (s->fillRect) sliderParts[&s->fillRect->gameObject()] = {s, true};
                if (s->handleRect) sliderParts[&s->handleRect->gameObject()] = {s, false};
            }
        }

        for (const SceneObject* o : elements) {
            const RectTransform* rt = o->getComponent<RectTransform>();
            if (!rt) continue;
            ScreenRect rect = rt->screenRect(screen);
            if (const auto part = sliderParts.find(o); part != sliderParts.end()) {
                rect = sliderPartRect(*part->second.first, *rt, part->second.second, screen);
            }
            const Image* image = o->getComponent<Image>();
            if (image && image->enabled() && !hidden.count(image)) {
                glm::vec4 color = toVec4(image->color);
                if (const Selectable* control = o->getComponent<Selectable>(); control && control->enabled()) {
                    color *= toVec4(control->currentTint());
                }
                UiShape shape = UiShape::Square;
                GLuint texture = 0;
                if (const Sprite* sprite = image->sprite.get()) {
                    color *= toVec4(sprite->color);
                    shape = uiShapeFromName(sprite->shape);
                    // The resolver may be unset. The texture then stays 0 and the sprite's shape
                    // is drawn instead; with a texture, the shape has no effect unless the fill is
                    // radial, and there too the texture wins.
                    if (sprite->texture && mTextures) texture = mTextures(sprite->texture);
                }
                UiFill fill;
                // The cast needs the image's enum to keep the numbers UiFill lists, since the
                // batch and the shader compare plain integers.
                fill.method = static_cast<int>(image->fillMethod);
                fill.amount = image->fillAmount();
                fill.origin = image->fillOrigin;
                fill.clockwise = image->fillClockwise;
                out.addRect(rect.min, rect.size, color, shape, fill, texture);
            }
            // Text is added after the image of the same object, so it lies on top of it. It is
            // drawn even when a toggle hides that image.
            const Text* text = o->getComponent<Text>();
            if (text && text->enabled() && !text->text.empty()) {
                TextBox box;
                box.min = rect.min;
                box.size = rect.size;
                alignmentOf(text->alignment, box.alignX, box.alignY);
                out.addText(mFont.layout(text->text, static_cast<float>(text->fontSize) * scale, box), toVec4(text->color));
            }
        }
    }
}

void UiBuilder::buildToasts(Runtime& runtime, const glm::vec2& screen, UiBatch& out) const {
    if (SystemServices* system = runtime.services().system) addToasts(*system, mFont, screen, out);
}

}  // namespace engine
