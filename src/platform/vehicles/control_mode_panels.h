#pragma once
// Shows the on-screen steering controls of the current mobile controller mode: the left and right
// buttons for touch buttons, the wheel for the steering wheel, and whatever hint the scene gives for
// tilt. Put it on the HUD object that holds the controls; the mode may change at any time (the
// level's settings, the main menu), also while the game is paused.
#include <vector>

#include "platform/object/component.h"
#include "platform/object/handle.h"
#include "platform/object/scene_object.h"

namespace engine {

class ControlModePanels : public Component {
public:
    // Editor-set.
    std::vector<Ref<SceneObject>> touchButtons;
    std::vector<Ref<SceneObject>> tilt;
    std::vector<Ref<SceneObject>> steeringWheel;

    void Start() override { apply(); }
    void Update() override { apply(); }

private:
    void apply();
};

}  // namespace engine
