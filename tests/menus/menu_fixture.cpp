/*
 * Turns scene paths into finger taps, log searches and stepped frames for the menu tests. The
 * constructor puts the ad manager in place, open() loads a screen, runs one frame and marks the
 * log, and logged() searches from that mark on, so lines written during the opening itself are not
 * found.
 */
#include "menus/menu_fixture.h"

#include <chrono>
#include <thread>

#include "platform/core/log.h"
#include "platform/runtime/runtime.h"
#include "platform/touch/touch_screen.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "register_game.h"

namespace menus_testing {

MenuFixture::MenuFixture() : harness(game::registerGameComponents, FARMSIM_GAME_DATA) {
    // The start-up scene's ad manager, kept across loads as in a run of the game.
    harness.loadText(R"({"objects": [{"name": "Ads", "components": [{"type": "AdsManager"}]}]})", "Boot");
    harness.frames(1);
}

void MenuFixture::open(const std::string& scene) {
    // A failed assertion here leaves only open(); the calling test carries on with its next line.
    ASSERT_TRUE(harness.runtime().loadSceneNow(scene)) << scene;
    harness.frames(1);
    harness.host().log().tail().mark();
}

bool MenuFixture::click(const std::string& path) {
    const auto why = harness.host().services().touch->tap(component<engine::Button>(path));
    EXPECT_FALSE(why) << path << " " << why.value_or("");
    return !why;
}

bool MenuFixture::toggle(const std::string& path, bool on) {
    auto& control = component<engine::Toggle>(path);
    // A tap flips the toggle, so one already in the wanted state must not be tapped.
    if (control.isOn() == on) return true;
    const auto why = harness.host().services().touch->tap(control);
    EXPECT_FALSE(why) << path << " " << why.value_or("");
    return !why;
}

std::string MenuFixture::sceneAfterLoads(int limit) {
    const std::string before = harness.runtime().activeSceneName();
    for (int i = 0; i < limit && harness.runtime().activeSceneName() == before; ++i) {
        harness.frames(1);
        // Stepped frames can outrun a pending load, so each gives it a millisecond of real time.
        if (harness.runtime().hasPendingLoad()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return harness.runtime().activeSceneName();
}

bool MenuFixture::logged(const std::string& part) {
    for (const std::string& line : harness.host().log().tail().linesSinceMark()) {
        if (line.find(part) != std::string::npos) return true;
    }
    return false;
}

std::string MenuFixture::text(const std::string& path) { return component<engine::Text>(path).text; }

}  // namespace menus_testing
