#pragma once
// Turns SDL's events into the game's input: keys into the input service, the mouse and fingers into
// the touch screen's pointers (the ad layer, then the UI; the mouse is pointer 0, each finger its
// own, so one finger can hold the accelerator while another steers), mouse drags into the "Mouse X"
// and "Mouse Y" axes.
//
// The keyboard also stands in for the touch driving controls of the vehicle package
// (vehicles/keyboard_driving.h), and the steering keys lean the "phone" for the tilt mode.
//
// Pointer positions arrive in window coordinates with y down; the event system wants drawable
// pixels with y up.
#include <map>

#include <glm/vec2.hpp>

#include <SDL_events.h>

#include "platform/vehicles/keyboard_driving.h"

namespace engine {

class Input;
class EventSystem;
class TouchScreen;
class VehicleSystem;

class InputBridge {
public:
    static constexpr float kMouseAxisPerPixel = 0.1f;
    static constexpr float kTiltPerSteer = 0.5f;  // g of sideways tilt with a steering key held

    InputBridge(Input* input, EventSystem* ui, TouchScreen* touch, VehicleSystem* vehicles = nullptr)
        : mInput(input), mUi(ui), mTouch(touch), mVehicles(vehicles), mDriving(input, vehicles) {}

    void setWindowSize(const glm::ivec2& windowSize, const glm::ivec2& drawableSize);
    // Returns true if the event was input (keys, mouse, touch).
    bool handle(const SDL_Event& event);
    // After the frame's events: sets the mouse axes (0 when the mouse did not drag) and the tilt.
    void endEvents();
    // Lets go of every key and pointer (the window lost focus).
    void releaseAll();

    glm::vec2 toScreen(float windowX, float windowY) const;

private:
    int pointerForFinger(SDL_FingerID finger, bool create);

    Input* mInput;
    EventSystem* mUi;
    TouchScreen* mTouch;
    VehicleSystem* mVehicles;
    KeyboardDriving mDriving;
    glm::vec2 mWindowSize{1.0f};
    glm::vec2 mDrawableSize{1.0f};
    glm::vec2 mDrag{0.0f};
    bool mDragging = false;  // the mouse went down off the UI: its motion drives the axes
    std::map<SDL_FingerID, int> mFingers;
    int mNextPointer = 1;
};

}  // namespace engine
