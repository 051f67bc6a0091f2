/*
 * Tells the registry the name of each UI component and binds its field names to member pointers.
 * Some of those members are private, which works because Image, Toggle and Slider declare this
 * function a friend. A write through a member pointer bypasses the setters, so it fires no change
 * events; rules that must hold for such writes have to sit in the member's type or in the getter.
 */
#include "register_ui.h"

#include "button.h"
#include "canvas.h"
#include "image.h"
#include "key_shortcut.h"
#include "platform/graphics/sprite.h"
#include "platform/registry/registry.h"
#include "rect_transform.h"
#include "safe_area_panel.h"
#include "slider.h"
#include "text.h"
#include "toggle.h"
#include "ui_codecs.h"

namespace engine {

void registerUiComponents(Registry& registry) {
    registry.add<RectTransform>("RectTransform")
        .field("anchorMin", &RectTransform::anchorMin)
        .field("anchorMax", &RectTransform::anchorMax)
        .field("pivot", &RectTransform::pivot)
        .field("anchoredPosition", &RectTransform::anchoredPosition)
        .field("sizeDelta", &RectTransform::sizeDelta);
    registry.add<Canvas>("Canvas")
        .field("referenceResolution", &Canvas::referenceResolution)
        .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .field("sortingOrder", &Canvas::sortingOrder);
    // The fill amount is bound as a UnitInterval, not as a plain float, so its type marks it as a
    // number limited to 0..1; setFillAmount is not involved here.
    registry.add<Image>("Image")
        .field("sprite", &Image::sprite)
        .field("color", &Image::color)
        .field("fillAmount", &Image::mFillAmount)
        .field("fillMethod", &Image::fillMethod)
        .field("fillOrigin", &Image::fillOrigin)
        .field("fillClockwise", &Image::fillClockwise)
        .field("raycastTarget", &Image::raycastTarget);
    registry.add<Text>("Text")
        .field("text", &Text::text)
        .field("fontSize", &Text::fontSize)
        .field("color", &Text::color)
        .field("alignment", &Text::alignment)
        .field("raycastTarget", &Text::raycastTarget);

    // Selectable is the shared base; it is not placed on objects by itself.
    registry.add<Selectable>("Selectable")
        .field("interactable", &Selectable::interactable)
        .field("normalColor", &Selectable::normalColor)
        .field("pressedColor", &Selectable::pressedColor)
        .field("disabledColor", &Selectable::disabledColor);
    // Only the button's own bindings are listed; `interactable` and the tints are described once,
    // on Selectable, and linked through base.
    registry.add<Button>("Button")
        .base<Selectable>()
        .field("onClick", &Button::onClick)
        .field("onDown", &Button::onDown)
        .field("onUp", &Button::onUp);
    // `isOn` is bound to the stored flag and not to setIsOn, so filling it in does not call the
    // game's onValueChanged methods.
    registry.add<Toggle>("Toggle")
        .base<Selectable>()
        .field("isOn", &Toggle::mIsOn)
        .field("onValueChanged", &Toggle::onValueChanged)
        .field("graphic", &Toggle::graphic);
    // `value` is the raw stored number. Slider::value() applies the limits on reading, so the
    // fields may be set in any order: 5 stored while maxValue is still 1 reads as 5 once maxValue
    // becomes 10.
    registry.add<Slider>("Slider")
        .base<Selectable>()
        .field("minValue", &Slider::minValue)
        .field("maxValue", &Slider::maxValue)
        .field("value", &Slider::mValue)
        .field("wholeNumbers", &Slider::wholeNumbers)
        .field("direction", &Slider::direction)
        .field("onValueChanged", &Slider::onValueChanged)
        .field("fillRect", &Slider::fillRect)
        .field("handleRect", &Slider::handleRect);
    // It has no fields of its own: the panel takes its anchors from the RectTransform on the same
    // object.
    registry.add<SafeAreaPanel>("SafeAreaPanel");
    registry.add<KeyShortcut>("KeyShortcut").field("key", &KeyShortcut::key).field("button", &KeyShortcut::button);
}

}  // namespace engine
