#pragma once
// The on-screen driving controls' component: HUD buttons bind their press and release events to
// these methods by name, and the steering wheel widget calls steeringWheel. They drive the active
// player vehicle through the vehicle package's global state (VehicleSystem). Switching the controls
// off lets go of every pedal, so a hidden HUD leaves no stuck accelerator.
#include "platform/object/component.h"

namespace engine {

class MobileControls : public Component {
public:
    void acceleratorDown();
    void acceleratorUp();
    void brakeDown();
    void brakeUp();
    void leftDown();
    void leftUp();
    void rightDown();
    void rightUp();
    void steeringWheel(int degrees);  // positive to the right

    void OnDisable() override;
};

}  // namespace engine
