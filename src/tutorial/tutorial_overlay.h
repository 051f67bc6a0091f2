#pragma once
// The tutorial's own canvas over the level's HUD: the message line, the hint panel and the shade.
//
// While the hint panel is up, the shade dims the screen and catches every pointer, so the rest of
// the HUD cannot be pressed; outside the introduction pages it leaves a hole over the first of
// `targets` that is on, the button the hint points at, which stays visible and can be pressed. The
// panel itself, with its got-it button, sits above the shade. The shade is four rectangles around the hole, laid out every frame from the
// target's place on screen, so it follows any screen shape.
//
// The canvas shows while the level's main HUD screen does, so the pause, failed and clear screens
// are not covered by the message line, and whenever a hint is up.
#include <vector>

#include "platform/object/component.h"
#include "platform/object/handle.h"
#include "platform/object/scene_object.h"

namespace engine {
class Button;
class Canvas;
class RectTransform;
struct ScreenRect;
}

namespace game {

class Tutorial;

class TutorialOverlay : public engine::Component {
public:
    // --- editor-set fields ---
    engine::Ref<engine::SceneObject> hud;                   // the level's main HUD screen
    engine::Ref<engine::SceneObject> hintPanel;             // the tutorial's hint panel
    std::vector<engine::Ref<engine::RectTransform>> shade;  // four pieces, children of a full-screen object
    std::vector<engine::Ref<engine::Button>> targets;       // the buttons a hint may point at
    engine::Ref<Tutorial> tutorial;                         // its introduction pages point at no button
    float margin = 16.0f;                                   // reference units of the hole around the target

    void LateUpdate() override;

    // The target the hole is cut for now, or null (the shade covers the whole screen).
    engine::Button* pointedAt() const;

private:
    void layOutShade(const engine::Canvas& canvas);
};

}  // namespace game
