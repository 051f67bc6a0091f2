#pragma once
// A UI image: a sprite tinted by a colour, optionally drawn partly filled (progress bars and radial
// gauges). The fill amount is kept within 0..1, however it is set.
#include <utility>

#include "platform/assets/asset.h"
#include "platform/core/color.h"
#include "platform/object/component.h"
#include "platform/registry/enum_names.h"

namespace engine {

struct Sprite;
class Registry;
void registerUiComponents(Registry& registry);

// None draws the whole sprite; the others draw the `fillAmount` part of it.
enum class FillMethod { None, Horizontal, Vertical, Radial };

template <>
struct EnumNames<FillMethod> {
    static constexpr const char* kType = "fill method";
    static constexpr std::pair<FillMethod, const char*> kNames[] = {{FillMethod::None, "none"},
                                                                    {FillMethod::Horizontal, "horizontal"},
                                                                    {FillMethod::Vertical, "vertical"},
                                                                    {FillMethod::Radial, "radial"}};
};

// A number kept within 0..1 however it is written: by game code, a scene file or an animation curve.
struct UnitInterval {
    float value = 1.0f;
    static float clamp(float v);
};

class Image : public Component {
public:
    // Editor-set.
    AssetRef<Sprite> sprite;
    Color color;
    FillMethod fillMethod = FillMethod::None;
    // Horizontal: 0 fills from the left, 1 from the right. Vertical: 0 from the bottom, 1 from the top.
    // Radial: the start angle in quarter turns from the top (0 top, 1 right, 2 bottom, 3 left).
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool raycastTarget = true;  // catches pointers, so a panel blocks the buttons under it

    float fillAmount() const { return mFillAmount.value; }
    void setFillAmount(float amount) { mFillAmount.value = UnitInterval::clamp(amount); }

private:
    friend void registerUiComponents(Registry&);
    UnitInterval mFillAmount;
};

// Sets the sprite an image reference shows; an unset or dead reference is skipped.
inline void setSprite(const Ref<Image>& image, const AssetRef<Sprite>& sprite) {
    if (image) image->sprite = sprite;
}

}  // namespace engine
