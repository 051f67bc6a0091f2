#pragma once
// Spins its object at a steady rate (degrees per second about x, y and z), in the late update: about
// its own axes when `local`, else about the world axes. A local spin, or one on unscaled time, keeps
// turning while the game is paused; only a world spin on game time stops with it.
#include "platform/object/component.h"

namespace game {

class Ro : public engine::Component {
public:
    // --- editor-set fields ---
    float rot_speed_x = 0.0f;
    float rot_speed_y = 0.0f;
    float rot_speed_z = 0.0f;
    bool local = false;
    bool useUnscaledTime = false;

    void LateUpdate() override;
};

}  // namespace game
