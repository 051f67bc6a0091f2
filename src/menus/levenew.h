#pragma once
// The level selection: ten level buttons that unlock in order as the player clears levels, the lock
// icons over them, a back button and the loading panel shown while the next scene is read. Flown
// levels (4, 7, 8, 9, 10) open straight away; the others go through the vehicle selection.
#include <vector>

#include "platform/object/component.h"
#include "platform/object/handle.h"
#include "platform/object/scene_object.h"

namespace engine {
class Animator;
class AudioSource;
class Button;
class Image;
}

namespace game {

class LoadingProgress;

class levenew : public engine::Component {
public:
    // --- editor-set fields ---
    std::vector<engine::Ref<engine::Image>> img;   // lock icons: entry k covers level k + 2
    engine::Ref<engine::SceneObject> LoadingObj;   // the loading panel
    engine::Ref<engine::AudioSource> AudioSrce;    // the click
    std::vector<engine::Ref<engine::Button>> btn;  // entry k is level k + 1, named "1" to "10"
    int Clearupto = 0;                             // copy of "clear"
    engine::Ref<engine::Animator> LevelLoadingSpeedAnimator;
    engine::Ref<LoadingProgress> LoadingBar;     // the loading panel's bar: the next scene's progress
    engine::Ref<engine::SceneObject> OlderList;  // the panel with the older level list
    engine::Ref<engine::SceneObject> MainPanel;  // the level buttons, off while the older list is open

    void Start() override;

    void levelclickall();
    void back();
    void OpenOlderList();
    void CloseOlderList();

private:
    void choose(int level);

    int j = 0;
    int tmp = 0;
};

}  // namespace game
