#pragma once
// The input service (services.input): named keys, named axes and a tilt stand-in, fed by the window
// host (keyboard, mouse), the automation console and tests, and read by game code.
//
// Key names are case-insensitive: letters "a".."z", digits "0".."9", "keypad0".."keypad9", "space",
// "escape", "return", "up", "down", "left", "right", "left shift", ... (the window host maps its keys
// to these). A change made between frames shows in getKeyDown / getKeyUp for the whole next frame:
// Runtime::frame calls beginFrame first.
//
// Axes are case-sensitive names such as "Mouse X" and "Mouse Y" (a mouse drag this frame; the window
// host sets them every frame, 0 when the mouse is still), "Horizontal" and "Vertical". A set value
// stays until it is set again. "Horizontal" and "Vertical" also follow the arrow keys and WASD.
#include <map>
#include <set>
#include <string>

#include <glm/vec3.hpp>

namespace engine {

class Input {
public:
    void setKey(const std::string& name, bool down);
    // Whether `name` is one of the key names above (any case), or a function key "f1".."f12".
    static bool isKnownKey(const std::string& name);
    bool getKey(const std::string& name) const;      // held now
    bool getKeyDown(const std::string& name) const;  // went down just before this frame
    bool getKeyUp(const std::string& name) const;    // went up just before this frame
    // Marks this frame's down of a key as used: getKeyDown reads false for it until the next frame,
    // so one key press acts once (Esc closing a panel does not also press the screen's back button).
    void useKeyDown(const std::string& name);
    bool anyKey() const { return !mHeld.empty(); }

    void setAxis(const std::string& name, float value);
    float getAxis(const std::string& name) const;  // in -1..1 for "Horizontal" and "Vertical"

    // The device's acceleration in g, in the phone's axes (x to the right of the screen, y up it, z out
    // of it): (0, 0, -1) lying flat face up; lowering the right side of the screen makes x positive.
    const glm::vec3& tilt() const { return mTilt; }
    void setTilt(const glm::vec3& tilt) { mTilt = tilt; }

    // Starts a frame: changes since the previous call become this frame's downs and ups.
    void beginFrame();
    // Lets go of every key (the window lost focus), reported as ups in the next frame.
    void releaseAll();

private:
    static std::string keyName(const std::string& name);
    float keyAxis(const char* negative, const char* negativeAlt, const char* positive, const char* positiveAlt) const;

    std::set<std::string> mHeld;
    std::set<std::string> mPendingDown;
    std::set<std::string> mPendingUp;
    std::set<std::string> mDownThisFrame;
    std::set<std::string> mUpThisFrame;
    std::map<std::string, float> mAxes;
    glm::vec3 mTilt{0.0f, 0.0f, -1.0f};
};

}  // namespace engine
