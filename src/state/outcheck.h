#pragma once
// The privacy notice's two buttons: accept lets the start-up scene run on, policy opens the
// privacy-policy page and leaves the notice up.
#include "platform/object/component.h"
#include "platform/object/handle.h"
#include "platform/object/scene_object.h"

namespace game {

class outcheck : public engine::Component {
public:
    // --- editor-set fields ---
    engine::Ref<engine::SceneObject> policyanouncement;  // the notice it closes

    void accept();
    void policy();
};

}  // namespace game
