#pragma once
// The one way input from outside enters the game between frames: the window host hands every
// pointer, key, axis, tilt, lifecycle, screen size and safe area change here, and a replay hands the
// recorded ones here in the same order. Pointers go to the touch screen (touch/touch_screen.h): the
// ad layer first (a banner, an ad's buttons), then the UI; while a full-screen ad or the consent form
// is up no key goes down in the game beneath it and Esc closes it; everything else goes on to the
// keyboard's driving controls and the input service.
//
// A listener (the session recorder) sees each event that changes something, before it is applied.
// Axis, tilt, screen and safe-area events that set what is already set change nothing and are
// neither applied nor reported, so a host may send them every frame.
#include <functional>

#include "recording.h"

namespace engine {

struct Services;

class InputPath {
public:
    using Listener = std::function<void(const InputEvent&)>;

    explicit InputPath(Services& services) : mServices(services) {}

    // Returns true when the ad layer took the event (a pointer press on an ad, anything under a
    // full-screen ad), false when it went on to the game or changed nothing.
    bool deliver(const InputEvent& event);
    void setListener(Listener listener) { mListener = std::move(listener); }

    // Shorthands for the hosts.
    bool pointerDown(int pointer, glm::vec2 point) { return deliver(pointerEvent(InputEvent::Kind::PointerDown, pointer, point)); }
    bool pointerMove(int pointer, glm::vec2 point) { return deliver(pointerEvent(InputEvent::Kind::PointerMove, pointer, point)); }
    bool pointerUp(int pointer, glm::vec2 point) { return deliver(pointerEvent(InputEvent::Kind::PointerUp, pointer, point)); }
    bool key(const std::string& name, bool down);
    void axis(const std::string& name, float value);
    void tilt(const glm::vec3& tilt);
    void releaseAll();
    void screenSize(glm::vec2 size);
    void safeArea(const glm::vec4& leftTopRightBottom);
    void lifecycle(int appEvent);

private:
    static InputEvent pointerEvent(InputEvent::Kind kind, int pointer, glm::vec2 point);
    bool changesNothing(const InputEvent& event) const;
    bool adLayerTakes(const InputEvent& event);
    void apply(const InputEvent& event);

    Services& mServices;
    Listener mListener;
};

}  // namespace engine
