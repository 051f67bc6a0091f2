#pragma once
// The drone's push controller: from scene start the drone's rotation is frozen and gravity is off;
// each call of a push operation gives it one push of size `speed` along a world axis for one physics
// step. Between pushes the drone keeps its velocity.
#include "platform/object/component.h"

namespace game {

class DroneController : public engine::Component {
public:
    float speed = 10.0f;              // size of each push (a mass-dependent force)
    float gravity = 10.0f;            // not read
    float maxVelocityChange = 10.0f;  // not read
    bool grounded = false;            // not read
    float xaxis = 0.0f;
    float yaxis = 0.0f;
    float zaxis = 0.0f;
    bool upbool = false;
    bool downbool = false;
    bool leftbool = false;
    bool rightbool = false;
    bool forwardbool = false;
    bool reversebool = false;

    void Start() override;

    void UPMovUP();
    void DownMovUp();
    void LeftMovUP();
    void RightMovUp();
    void forwardUP();
    void ReverseUP();

private:
    void push(float x, float y, float z);
};

}  // namespace game
