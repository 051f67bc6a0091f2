#pragma once
// The drone's hold-to-move controller. Every frame it drives the drone's velocity toward a target
// built from the held HUD buttons in the drone's own axes (right, up, forward), by a velocity change
// of at most `maxVelocityChange` per axis. With no button held the drone is brought to a stop and
// holds its height against gravity.
#include "platform/object/component.h"

namespace game {

class dronecontrollerbyme : public engine::Component {
public:
    bool rightPressed = false;
    bool leftPressed = false;
    bool uppressed = false;
    bool downpressed = false;
    bool forwardpressed = false;
    bool backwardpressed = false;
    int dir = 0;                 // last right-minus-left
    int dirUpDown = 0;           // last up-minus-down
    int dirforwardbackward = 0;  // last forward-minus-back
    float speed = 10.0f;         // target speed factor
    float gravity = 10.0f;       // not read
    float maxVelocityChange = 10.0f;

    void Start() override;
    void Update() override;

    void RightButton_Down() { rightPressed = true; }
    void RightButton_Up() { rightPressed = false; }
    void LeftButton_Down() { leftPressed = true; }
    void LeftButton_Up() { leftPressed = false; }
    void UP_Down() { uppressed = true; }
    void UP_Up() { uppressed = false; }
    void Down_Down() { downpressed = true; }
    void Down_Up() { downpressed = false; }
    void forward_Down() { forwardpressed = true; }
    void forward_Up() { forwardpressed = false; }
    void back_Down() { backwardpressed = true; }
    void back_Up() { backwardpressed = false; }
};

}  // namespace game
