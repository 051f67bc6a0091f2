// The safe area the UI keeps to: the window's own setting (FARMSIM_SAFE_AREA) until the platform
// reports a display cutout, then the cutout, as fractions of the drawable; a broken inset is none.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>

#include "hidden_window.h"
#include "platform/registry/registry.h"
#include "platform/system/system.h"
#include "platform/window/display_cutout.h"
#include "support/scene_harness.h"

namespace {

// Frame 3 reads the safe area and a cutout arrives; frame 6 reads it again.
class SafeAreaProbe : public engine::Component {
public:
    engine::SystemServices::SafeArea before, after;
    int frame = 0;

    void Update() override {
        ++frame;
        if (frame == 3) {
            before = services().system->safeArea();
            engine::reportDisplayCutout(glm::vec4(0.0f, -5.0f, 64.0f, std::nanf("")));
        }
        if (frame == 6) {
            after = services().system->safeArea();
            window_testing::pushQuitFromTimer(0, nullptr);
        }
    }
};

TEST(WindowSafeAreaTest, TheDisplaysCutoutTakesThePlaceOfTheWindowsSetting) {
    if (!window_testing::useOffscreenVideo()) GTEST_SKIP() << SDL_GetError();
    testing_support::SceneHarness harness([](engine::Registry& r) { r.add<SafeAreaProbe>("SafeAreaProbe"); });
    harness.loadText(R"({"objects": [{"name": "Camera", "components": [{"type": "Camera"}]},
                                     {"name": "Probe", "components": [{"type": "SafeAreaProbe"}]}]})");
    auto* probe = harness.object("Probe").getComponent<SafeAreaProbe>();
    engine::WindowOptions options;
    options.safeAreaPixels = {32.0f, 0.0f, 0.0f, 18.0f};
    options.frames = 60;
    window_testing::runHiddenWindow(harness.host(), options);
    engine::reportDisplayCutout(std::nullopt);
    if (probe->frame == 0) GTEST_SKIP() << "the offscreen window did not open here";
    EXPECT_EQ(probe->before, (engine::SystemServices::SafeArea{0.1f, 0.0f, 0.0f, 0.1f}));
    EXPECT_EQ(probe->after, (engine::SystemServices::SafeArea{0.0f, 0.0f, 0.2f, 0.0f}));
}

}  // namespace
