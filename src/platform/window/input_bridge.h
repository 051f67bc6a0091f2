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
// pixels with y up. Every event goes on through the InputPath (replay/input_path.h), which offers
// presses to the ad layer first and lets the session recorder see them.
#include <map>

#include <glm/vec2.hpp>

#include <SDL_events.h>

namespace engine {

class Input;
class InputPath;
class EventSystem;

class InputBridge {
public:
    static constexpr float kMouseAxisPerPixel = 0.1f;
    static constexpr float kTiltPerSteer = 0.5f;  // g of sideways tilt with a steering key held

    InputBridge(InputPath& path, Input* input, EventSystem* ui) : mPath(path), mInput(input), mUi(ui) {}

    void setWindowSize(const glm::ivec2& windowSize, const glm::ivec2& drawableSize);
    // Returns true if the event was input (keys, mouse, touch).
    bool handle(const SDL_Event& event);
    // After the frame's events: sets the mouse axes (0 when the mouse did not drag) and the tilt.
    void endEvents();
    // Lets go of every key and pointer (the window lost focus).
    void releaseAll();
    // Fingers on the screen now.
    std::size_t fingersDown() const { return mFingers.size(); }

    glm::vec2 toScreen(float windowX, float windowY) const;

private:
    int pointerForFinger(SDL_FingerID finger, bool create);

    InputPath& mPath;
    Input* mInput;
    EventSystem* mUi;
    glm::vec2 mWindowSize{1.0f};
    glm::vec2 mDrawableSize{1.0f};
    glm::vec2 mDrag{0.0f};
    bool mDragging = false;  // the mouse went down off the UI: its motion drives the axes
    std::map<SDL_FingerID, int> mFingers;
    int mNextPointer = 1;
};

}  // namespace engine
