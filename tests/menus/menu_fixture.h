#pragma once
// The game's own menu scenes (data/scenes) in a harness with every game component: load a screen
// with the ad manager of the start-up scene in place, step frames, press buttons, read the store
// and the log.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/object/scene_object.h"
#include "platform/store/settings_store.h"
#include "support/scene_harness.h"

namespace menus_testing {

class MenuFixture : public testing::Test {
protected:
    MenuFixture();

    // Loads a scene of the game's data by name (as the game does) and runs its first frame.
    void open(const std::string& scene);
    engine::SettingsStore& prefs() { return *harness.host().services().prefs; }
    engine::SceneObject& object(const std::string& path) { return harness.object(path); }
    bool isOn(const std::string& path) { return object(path).activeSelf(); }
    template <class T>
    T& component(const std::string& path) {
        T* found = object(path).getComponent<T>();
        if (!found) throw std::runtime_error("no such component on '" + path + "'");
        return *found;
    }
    // Taps a button or flips a toggle as a finger would, at its centre through the ad layer and the
    // UI: false, with the reason as a test failure, when a finger could not press it.
    bool click(const std::string& path);
    bool toggle(const std::string& path, bool on);
    // Frames until the scene changes (or `limit` frames pass); the name of the scene then.
    std::string sceneAfterLoads(int limit = 600);
    bool logged(const std::string& part);
    std::string text(const std::string& path);

    testing_support::SceneHarness harness;
};

}  // namespace menus_testing
