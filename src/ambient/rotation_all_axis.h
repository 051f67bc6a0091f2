#pragma once
// Turns its object about its own axes by `speed` degrees a frame, weighted per axis: (xAxis, yAxis,
// zAxis) x speed. A fixed step per frame, as RoataionScript.
#include "platform/object/component.h"

namespace game {

class RotationAllAxis : public engine::Component {
public:
    // --- editor-set fields ---
    float xAxis = 0.0f;
    float yAxis = 0.0f;
    float zAxis = 0.0f;
    float speed = 0.0f;

    void Update() override;
};

}  // namespace game
