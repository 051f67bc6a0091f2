#pragma once
// The start-up scene's loader: holds the game behind the privacy notice until it is accepted, then
// counts from 0% to 100% over 8 s of game time with a spinning icon, and opens the main menu.
#include "platform/object/component.h"
#include "platform/object/handle.h"
#include "platform/object/scene_object.h"

namespace engine {
class Text;
class Image;
}

namespace game {

class LoadingScript : public engine::Component {
public:
    // --- editor-set fields ---
    engine::Ref<engine::SceneObject> LoadingMenu;  // the loading panel, off just before the menu loads
    engine::Ref<engine::Text> loadingPercent;      // "37%"
    engine::Ref<engine::Transform> Spinner;        // turns about z while the progress runs
    engine::Ref<engine::SceneObject> anouncement;  // the privacy notice
    engine::Ref<engine::Image> loadingBar;         // optional: a bar filled with the progress

    void Start() override;
    void Update() override;

    float progress() const { return loadpercent; }

private:
    float loadpercent = 0.0f;  // 0 to 100
    bool menuAsked = false;
};

}  // namespace game
