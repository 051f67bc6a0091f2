#pragma once
// Keeps a UI panel inside the display's safe area (SystemServices::safeArea): its anchors, as the
// scene sets them, are taken as fractions of the safe rectangle instead of the whole screen, so a
// full-screen HUD panel pulls its corner buttons and readouts in from a notch or rounded corner.
// Followed every frame, so a rotation or a resized window takes effect at once.
#include <glm/vec2.hpp>

#include "platform/object/component.h"

namespace engine {

class RectTransform;

class SafeAreaPanel : public Component {
public:
    void Awake() override;
    void Update() override;

private:
    RectTransform* mRect = nullptr;
    glm::vec2 mAnchorMin{0.0f};
    glm::vec2 mAnchorMax{1.0f};
};

}  // namespace engine
