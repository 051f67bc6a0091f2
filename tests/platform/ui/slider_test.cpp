/*
 * Drives a Slider through the event system and directly, checking its range, rounding and change
 * events, then how a screen point becomes a value.
 */
#include "platform/ui/slider.h"

#include "platform/ui/rect_transform.h"
#include "ui_fixture.h"

namespace {

using ui_test::entry;

class SliderTest : public ui_test::UiTest {};

TEST_F(SliderTest, SliderValueStaysInRangeAndFiresOnlyOnChange) {
    engine::SceneObject& o = harness.scene().createObject("Throttle");
    auto& slider = o.addComponent<engine::Slider>();
    slider.minValue = -1.0f;
    slider.maxValue = 1.0f;
    slider.onValueChanged.entries = {entry(*target, "Say")};

    // 0.25 fits the range and is kept; 5 is cut to 1, and the event carries that 1, not the 5
    // asked for.
    EXPECT_TRUE(events().setSlider(slider, 0.25f));
    EXPECT_TRUE(events().setSlider(slider, 5.0f));
    EXPECT_FLOAT_EQ(slider.value(), 1.0f);
    slider.setValue(3.0f);  // still 1 after clamping: no event
    slider.setValue(-2.0f);
    EXPECT_FLOAT_EQ(slider.value(), -1.0f);
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.0f);
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"Say 0.25 @Throttle", "Say 1 @Throttle", "Say -1 @Throttle"}));

    slider.wholeNumbers = true;
    slider.setValue(0.4f);
    EXPECT_FLOAT_EQ(slider.value(), 0.0f);
}

TEST_F(SliderTest, AVerticalSliderReadsItsValueFromTheHeightOfThePoint) {
    engine::SceneObject& o = harness.scene().createObject("Throttle");
    auto& rect = o.addComponent<engine::RectTransform>();
    rect.anchorMin = rect.anchorMax = {0.0f, 0.0f};
    rect.pivot = {0.0f, 0.0f};
    rect.anchoredPosition = {100.0f, 100.0f};
    rect.sizeDelta = {50.0f, 400.0f};
    auto& slider = o.addComponent<engine::Slider>();
    slider.minValue = -1.0f;
    slider.direction = engine::SliderDirection::BottomToTop;
    const glm::vec2 screen(1000.0f, 1000.0f);
    EXPECT_FLOAT_EQ(slider.valueAtScreenPoint({120.0f, 100.0f}, screen), -1.0f);
    // The rect spans y 100 to 500, so 300 is halfway: -1 + 0.5 * 2 = 0, with the maximum left at
    // its default of 1.
    EXPECT_FLOAT_EQ(slider.valueAtScreenPoint({120.0f, 300.0f}, screen), 0.0f);
    // Only the height counts, and a point beyond the rect gives the nearest end.
    EXPECT_FLOAT_EQ(slider.valueAtScreenPoint({0.0f, 900.0f}, screen), 1.0f);
    slider.direction = engine::SliderDirection::TopToBottom;
    // Measured from the top, 400 is a quarter of the way down: -1 + 0.25 * 2 = -0.5.
    EXPECT_FLOAT_EQ(slider.valueAtScreenPoint({120.0f, 400.0f}, screen), -0.5f);
}

}  // namespace
