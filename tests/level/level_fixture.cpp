/*
 * Loads the test level into the harness, drives it by method name or by game time, and reads back
 * its screens, log lines, ad requests and sounds. A test calls loadLevel first, which also
 * discards what scene start logged and played, so later readings cover the test's own actions. The
 * log readers share one mark in the log tail: whichever runs first consumes the new lines, and the
 * others no longer see them.
 */
#include "level/level_fixture.h"

#include <fstream>
#include <sstream>

#include "level/trigger_level_fail_on_fuel.h"
#include "platform/audio/audio_system.h"
#include "platform/core/log.h"
#include "platform/registry/registry.h"
#include "platform/ui/ui_binding.h"
#include "register_game.h"

namespace level_testing {

namespace {

constexpr char kAdPrefix[] = "ad request: ";

}  // namespace

LevelFixture::LevelFixture() : harness(game::registerGameComponents) {}

std::string LevelFixture::levelText() {
    // A file that cannot be opened gives an empty string here, not an error.
    std::ifstream in(std::string(FARMSIM_TEST_DATA) + "/scenes/5.json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void LevelFixture::loadLevel(const std::string& sceneName) {
    harness.loadText(levelText(), sceneName);
    harness.frames(1);
    adRequests();
    logLines();
    harness.host().services().audio->clearRecord();
}

game::GameLogic& LevelFixture::logic() { return component<game::GameLogic>("GameLogic"); }

std::string LevelFixture::screens() {
    std::string out;
    for (const auto& [path, label] : {std::pair{"Canvas/HUD", "main"}, std::pair{"Canvas/Failed", "failed"},
                                      std::pair{"Canvas/Pause", "paused"}, std::pair{"Canvas/Clear", "cleared"}}) {
        // Joins in the order of the list above: HUD and pause screen both on give "main+paused".
        if (isOn(path)) out += (out.empty() ? "" : "+") + std::string(label);
    }
    return out.empty() ? "none" : out;
}

std::vector<std::string> LevelFixture::logLines() {
    // The lines are taken before the mark moves; marking first would leave nothing to return.
    auto& tail = harness.host().log().tail();
    auto lines = tail.linesSinceMark();
    tail.mark();
    return lines;
}

std::vector<std::string> LevelFixture::adRequests() {
    std::vector<std::string> out;
    for (const std::string& line : logLines()) {
        // sizeof counts the terminating zero of the prefix, hence the - 1 to keep the whole
        // operation name.
        if (line.rfind(kAdPrefix, 0) == 0) out.push_back(line.substr(sizeof(kAdPrefix) - 1));
    }
    return out;
}

// Uses up all new lines even when an early one matches, so a second call searches only what was
// logged after this one.
bool LevelFixture::logged(const std::string& part) {
    for (const std::string& line : logLines()) {
        if (line.find(part) != std::string::npos) return true;
    }
    return false;
}

std::size_t LevelFixture::played(const std::string& clip) {
    std::size_t count = 0;
    for (const auto& p : harness.host().services().audio->played()) {
        if (p.clip == clip && p.source == "Audio") ++count;
    }
    return count;
}

void LevelFixture::call(const std::string& path, const std::string& method) {
    engine::Component* target = engine::findBindingTarget(object(path), "", method);
    // A failed ASSERT leaves this helper only; the calling test goes on.
    ASSERT_NE(target, nullptr) << path << " has no " << method;
    ASSERT_TRUE(engine::callMethod(*target, method, engine::MethodArg::none(), harness.host().log()));
}

void LevelFixture::call(const std::string& path, const std::string& method, int arg) {
    engine::Component* target = engine::findBindingTarget(object(path), "", method);
    ASSERT_NE(target, nullptr) << path << " has no " << method;
    ASSERT_TRUE(engine::callMethod(*target, method, engine::MethodArg::ofInt(arg), harness.host().log()));
}

void LevelFixture::gameSeconds(double seconds) {
    const double until = harness.time().gameClock() + seconds;
    // The tolerance keeps rounding in the clock from costing an extra frame. The guard ends the
    // loop when the game clock does not advance, as at time scale 0.
    for (int guard = 0; harness.time().gameClock() < until - 1e-9 && guard < 1000000; ++guard) harness.frames(1);
}

}  // namespace level_testing
