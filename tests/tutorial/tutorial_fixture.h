#pragma once
// A small scene around one Tutorial: its hint panel, message line, objective panel, markers, eight
// HUD buttons ("B0" to "B7"), a vehicle whose speed a test sets, and a helicopter whose state a
// test sets. Lists hold "m0".."m10" (message line), "s0".."s8" (hint texts) and positions (i, 0, 0);
// a test may replace any field before loading.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "air/heli_controller.h"
#include "platform/scene/scene.h"
#include "platform/store/settings_store.h"
#include "support/scene_harness.h"
#include "tutorial/tutorial.h"

namespace tutorial_testing {

class TutorialFixture : public testing::Test {
protected:
    TutorialFixture();

    // The Tutorial component's fields; tests change them before load().
    nlohmann::json fields;
    bool buttonsLocked = false;  // B0..B7 start non-interactable
    // Loads the scene and runs its first frame (scene start).
    void load();
    // No first pause and no introduction pages: the test starts at the first step.
    void skipIntroduction();

    game::Tutorial& tutorial() { return *mTutorial; }
    // The helicopter: its component is off, so only what a test writes changes.
    game::HeliController& flight();
    engine::SettingsStore& prefs() { return *harness.host().services().prefs; }
    bool isOn(const std::string& path) { return harness.object(path).activeSelf(); }
    float timeScale() { return harness.time().timeScale(); }
    std::string line();      // the message line's text
    std::string hintText();  // the hint panel's text
    std::string hintSprite();
    float hintX();
    // Which of B0..B7 are interactable, as a string of '1' and '0'.
    std::string buttons();
    void setButtons(const std::string& pattern);
    void setSpeed(float kmh);
    void advanceGame(double seconds);  // game time, at the current time scale (above 0)
    std::vector<std::string> logSinceMark();
    void markLog();

    testing_support::SceneHarness harness;

private:
    game::Tutorial* mTutorial = nullptr;
    std::size_t mLogMark = 0;
};

}  // namespace tutorial_testing
