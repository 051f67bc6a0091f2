// A HUD panel inside the display's safe area: its own anchors are kept, as fractions of the safe
// rectangle, so what sits in a corner moves in from a notch and back when the inset goes away.
#include <gtest/gtest.h>

#include <limits>

#include "platform/host/host.h"
#include "platform/system/system.h"
#include "platform/ui/rect_transform.h"
#include "support/scene_harness.h"

namespace {

TEST(SafeAreaPanelTest, AnchorsFollowTheSafeAreaAndTheScreenRectShrinks) {
    testing_support::SceneHarness harness;
    harness.loadText(R"({"objects": [
      {"name": "Full", "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
                                      {"type": "SafeAreaPanel"}]},
      {"name": "Half", "components": [{"type": "RectTransform", "fields": {"anchorMin": [0.5, 0], "anchorMax": [1, 0.5], "sizeDelta": [0, 0]}},
                                      {"type": "SafeAreaPanel"}]}
    ]})");
    engine::SystemServices& system = *harness.host().services().system;
    const auto rect = [&](const char* path) {
        return harness.object(path).getComponent<engine::RectTransform>()->screenRect({2000, 1000});
    };
    harness.frames(1);
    EXPECT_EQ(rect("Full").min, glm::vec2(0, 0));
    EXPECT_EQ(rect("Full").size, glm::vec2(2000, 1000));

    system.setSafeArea({0.05f, 0.1f, 0.0f, 0.02f});  // a notch on the left, a status bar on top
    harness.frames(1);
    EXPECT_NEAR(rect("Full").min.x, 100.0f, 0.01f);
    EXPECT_NEAR(rect("Full").size.x, 1900.0f, 0.01f);
    EXPECT_NEAR(rect("Full").size.y, 880.0f, 0.01f);
    EXPECT_NEAR(rect("Half").min.x, 100.0f + 950.0f, 0.01f);  // half of the safe width, not of the screen
    EXPECT_NEAR(rect("Half").size.x, 950.0f, 0.01f);

    system.setSafeArea({});
    harness.frames(1);
    EXPECT_EQ(rect("Full").size, glm::vec2(2000, 1000));
}

TEST(SafeAreaPanelTest, InsetsOutOfRangeAreClamped) {
    testing_support::SceneHarness harness;
    engine::SystemServices& system = *harness.host().services().system;
    system.setSafeArea({-0.2f, 0.9f, std::numeric_limits<float>::quiet_NaN(), 0.1f});
    EXPECT_EQ(system.safeArea(), (engine::SystemServices::SafeArea{0.0f, 0.4f, 0.0f, 0.1f}));
}

}  // namespace
