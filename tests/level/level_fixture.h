#pragma once
// The test level (tests/data/scenes/5.json) in a harness with the game's components: load it under
// any scene name, step real or game time, and read the screens, ad requests and sounds.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "level/game_logic.h"
#include "platform/scene/scene.h"
#include "platform/store/settings_store.h"
#include "support/scene_harness.h"

namespace level_testing {

class LevelFixture : public testing::Test {
protected:
    LevelFixture();

    // Loads the test level as scene `sceneName` and runs its first frame (scene start).
    void loadLevel(const std::string& sceneName = "5");
    static std::string levelText();

    game::GameLogic& logic();
    engine::SettingsStore& prefs() { return *harness.host().services().prefs; }
    engine::SceneObject& object(const std::string& path) { return harness.object(path); }
    template <class T>
    T& component(const std::string& path) {
        T* found = object(path).getComponent<T>();
        if (!found) throw std::runtime_error("no such component on '" + path + "'");
        return *found;
    }
    bool isOn(const std::string& path) { return object(path).activeSelf(); }
    float timeScale() { return harness.time().timeScale(); }

    // Which of the four screens are on: "main", "failed", "paused", "cleared", joined by '+', or "none".
    std::string screens();
    // Ad requests made since the previous call, by operation name.
    std::vector<std::string> adRequests();
    // How often a clip was played on the level's audio source (sounds count even at time scale 0).
    std::size_t played(const std::string& clip);
    // Log lines since the previous call.
    std::vector<std::string> logLines();
    bool logged(const std::string& part);

    // Calls a registered method by name, as a button or the console would.
    void call(const std::string& path, const std::string& method);
    void call(const std::string& path, const std::string& method, int arg);

    // Advances frames until this much game time has passed (time scale above 0).
    void gameSeconds(double seconds);

    testing_support::SceneHarness harness;
};

}  // namespace level_testing
