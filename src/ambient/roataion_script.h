#pragma once
// Turns its object by (x, y, z) degrees about its own axes every frame: a fixed step per frame, so it
// turns faster at higher frame rates.
#include "platform/object/component.h"

namespace game {

class RoataionScript : public engine::Component {
public:
    // --- editor-set fields ---
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    void Update() override;
};

}  // namespace game
