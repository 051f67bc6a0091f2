#pragma once
// What a finger meets on the screen, top first: the ad layer (a full-screen ad or the consent form,
// then the banners), then the game's UI. The window's mouse and touches, the automation console's
// presses and the autopilot's all come through here, so a press that a test makes is one a player
// could make, and it goes where the player's would.
//
// It also gives the ad layer its room check: a banner waits while it would cover any piece of the
// UI on top (ui/ui_pieces.h), so no ad ever lies over a control, a tip or a message.
//
// Points are screen pixels with y up, on the UI's screen (EventSystem::screenSize).
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/object/handle.h"
#include "platform/sdk/ad_screen.h"

namespace engine {

class EventSystem;
class Runtime;
class SceneObject;
class Selectable;
class Slider;
namespace ads {
class AdsSdk;
}  // namespace ads

class TouchScreen {
public:
    TouchScreen(Runtime& runtime, EventSystem& ui, ads::AdsSdk* ads);
    ~TouchScreen();
    TouchScreen(const TouchScreen&) = delete;
    TouchScreen& operator=(const TouchScreen&) = delete;

    // What a finger at `point` meets first, in words ("the banner 320x50 (unit)", "the full-screen
    // interstitial ad", "Canvas/Main/Play"), and the control it would press, if any.
    struct Hit {
        bool onAdLayer = false;
        std::string what;
        Selectable* control = nullptr;
    };
    Hit at(const glm::vec2& point) const;

    // Pointers, as the window's mouse (pointer 0) and fingers give them. A press the ad layer takes
    // stays with it: its moves and release never reach the game.
    void pointerDown(int pointer, const glm::vec2& point);
    void pointerMove(int pointer, const glm::vec2& point);
    void pointerUp(int pointer, const glm::vec2& point);
    void releaseAllPointers();
    // The Back key: a full-screen ad or form takes it (and closes); false when the game should have it.
    bool back();
    // Whether keys and pointers are for the ad layer alone now (a full-screen ad or form is up).
    bool adLayerTakesInput() const;
    // A tap at the centre of the shown ad's or form's button `role` (its X, the consent form's
    // choices); false when no such button is on the screen.
    bool tapAdButton(ads::AdRect::Role role);

    // A finger's press on a control: why a finger aimed at the control's centre would not press it,
    // as the end of a sentence about the control ("cannot take input: it is not active", "is covered
    // by 'Canvas/Panel' at its centre"), or nothing when it would. `at` overrides the point aimed at
    // (a slider's track).
    std::optional<std::string> whyUnreachable(const Selectable& control, std::optional<glm::vec2> at = std::nullopt) const;
    // A tap (down and up) on the control's centre, as a finger gives it; the reason instead when a
    // finger could not press it. A control that is not laid out on a canvas is pressed directly.
    std::optional<std::string> tap(Selectable& control);
    // A finger put on a slider's track where `value` lies and let go there; the reason instead when a
    // finger could not reach that point.
    std::optional<std::string> slide(Slider& slider, float value);
    // A finger put down and held on the control (a pedal); released with `lift`.
    std::optional<std::string> hold(Selectable& control);
    bool lift(Selectable& control);
    bool holding(const Selectable& control) const;

private:
    glm::vec2 screen() const;
    std::string roomFor(const glm::vec2& min, const glm::vec2& size, const glm::vec2& viewport) const;
    std::optional<glm::vec2> aimAt(const Selectable& control) const;
    int freePointer();

    Runtime& mRuntime;
    EventSystem& mUi;
    ads::AdsSdk* mAds;
    std::map<int, bool> mPointersOnAds;                  // pointers whose press the ad layer took
    std::vector<std::pair<Ref<Selectable>, int>> mHeld;  // fingers held on controls by `hold`
    int mNextSynthetic = 1000;                           // the console's and autopilot's fingers
};

}  // namespace engine
