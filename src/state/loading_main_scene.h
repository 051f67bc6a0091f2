#pragma once
// A second loading counter: adds `Speed` every frame, capped at 100. It shows the rounded value
// with a percent sign in `LoadingText` when it has one; `RotationImage` is left as it is.
#include "platform/object/component.h"
#include "platform/object/handle.h"
#include "platform/object/scene_object.h"

namespace engine {
class Text;
}

namespace game {

class LoadingMainScene : public engine::Component {
public:
    // --- editor-set fields ---
    engine::Ref<engine::SceneObject> RotationImage;
    float LoadingPlus = 0.0f;
    float Speed = 0.0f;  // added per frame
    engine::Ref<engine::Text> LoadingText;

    void Update() override;

private:
    int temp = 0;
};

}  // namespace game
