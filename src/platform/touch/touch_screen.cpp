/*
 * Puts the ad layer in front of the game's UI: a press is offered to the ads first and goes to the
 * event system only when they decline it. Which side took a press is remembered per pointer, so
 * later moves and the release follow the press and not what lies under them by then. Scripted taps
 * and holds first ask whether a finger could reach the control, then use the same pointer path
 * under ids of their own.
 */
#include "touch_screen.h"

#include <algorithm>

#include "platform/object/scene_object.h"
#include "platform/sdk/ads_sdk.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_pieces.h"

namespace engine {

namespace {

// Why a control would not take a finger's input whatever lies over it, or nothing when it would.
std::optional<std::string> whyDead(const Selectable& control) {
    // The first failing check names the reason, so a control that is both inactive and not
    // interactable is reported as not active.
    if (!control.gameObject().activeInHierarchy()) return "cannot take input: it is not active";
    if (!control.enabled()) return "cannot take input: its component is disabled";
    if (!control.interactable) return "cannot take input: it is not interactable";
    return std::nullopt;
}

}  // namespace

TouchScreen::TouchScreen(Runtime& runtime, EventSystem& ui, ads::AdsSdk* ads) : mRuntime(runtime), mUi(ui), mAds(ads) {
    if (mAds) {
        // The callback captures this object, so the ads object must outlive it and the destructor
        // has to take the callback back.
        mAds->screen().setRoomCheck(
            [this](const glm::vec2& min, const glm::vec2& size, const glm::vec2& viewport) { return roomFor(min, size, viewport); });
    }
}

TouchScreen::~TouchScreen() {
    if (mAds) mAds->screen().setRoomCheck({});
}

glm::vec2 TouchScreen::screen() const { return mUi.screenSize(); }

std::string TouchScreen::roomFor(const glm::vec2& min, const glm::vec2& size, const glm::vec2& viewport) const {
    const ScreenRect banner{min, size};
    for (const UiPiece& piece : uiPiecesOnTop(mRuntime, viewport)) {
        if (overlaps(piece.rect, banner)) return piece.object->path();
    }
    return {};
}

TouchScreen::Hit TouchScreen::at(const glm::vec2& point) const {
    if (mAds) {
        const ads::AdHit hit = mAds->screen().at(point, screen(), mAds->now());
        if (hit.taken) return {true, hit.what, nullptr};
    }
    Hit out;
    // The two answers can differ: over a button's label, what is the label's path while control is
    // the button; over a plain panel control is null.
    if (const SceneObject* element = mUi.elementAt(point)) out.what = element->path();
    out.control = mUi.hitTest(point);
    return out;
}

bool TouchScreen::adLayerTakesInput() const { return mAds && mAds->screen().fullScreenUp(); }

void TouchScreen::pointerDown(int pointer, const glm::vec2& point) {
    if (mAds && mAds->screen().pointerDown(point, screen(), mAds->now())) {
        mPointersOnAds[pointer] = true;
        return;
    }
    mUi.pointerDown(pointer, point);
}

void TouchScreen::pointerMove(int pointer, const glm::vec2& point) {
    if (mPointersOnAds.count(pointer)) return;
    mUi.pointerMove(pointer, point);
}

void TouchScreen::pointerUp(int pointer, const glm::vec2& point) {
    // The erase both asks and forgets. A leftover entry would swallow the moves and release of the
    // next press with the same id, and the mouse reuses 0.
    if (mPointersOnAds.erase(pointer)) return;
    mUi.pointerUp(pointer, point);
}

void TouchScreen::releaseAllPointers() {
    mPointersOnAds.clear();
    mHeld.clear();
    mUi.releaseAllPointers();
}

bool TouchScreen::tapAdButton(ads::AdRect::Role role) {
    if (!mAds) return false;
    for (const ads::AdRect& r : mAds->screen().layout(screen(), mAds->now())) {
        if (r.role != role || !r.isButton()) continue;
        // A button with min (100, 40) and size (60, 20) is tapped at (130, 50).
        const glm::vec2 centre = r.min + r.size * 0.5f;
        const int pointer = freePointer();
        pointerDown(pointer, centre);
        pointerUp(pointer, centre);
        return true;
    }
    return false;
}

bool TouchScreen::back() { return mAds && mAds->screen().back(mAds->now()); }

std::optional<glm::vec2> TouchScreen::aimAt(const Selectable& control) const { return mUi.centreOf(control); }

std::optional<std::string> TouchScreen::whyUnreachable(const Selectable& control, std::optional<glm::vec2> at) const {
    if (auto dead = whyDead(control)) return dead;
    const std::optional<glm::vec2> point = at ? at : aimAt(control);
    if (!point) return std::nullopt;  // not laid out on a canvas: nothing to aim at, nothing over it
    const Hit hit = at ? this->at(*at) : this->at(*point);
    if (hit.control == &control) return std::nullopt;
    if (hit.what.empty()) return std::string("is not under a finger at its centre");
    return "is covered by " + (hit.onAdLayer ? hit.what : "'" + hit.what + "'") + " at its centre";
}

// Counts up from 1000, so two scripted fingers held at once do not share an id or take the mouse's
// 0.
int TouchScreen::freePointer() { return mNextSynthetic++; }

std::optional<std::string> TouchScreen::tap(Selectable& control) {
    if (auto why = whyUnreachable(control)) return why;
    if (const auto point = aimAt(control)) {
        const int pointer = freePointer();
        pointerDown(pointer, *point);
        pointerUp(pointer, *point);
        return std::nullopt;
    }
    // Reached only when the control has no centre to aim at, which whyUnreachable lets through
    // once the control itself can take input.
    if (auto* button = dynamic_cast<Button*>(&control)) {
        mUi.click(*button);
    } else if (auto* toggle = dynamic_cast<Toggle*>(&control)) {
        mUi.setToggle(*toggle, !toggle->isOn());
    }
    return std::nullopt;
}

std::optional<std::string> TouchScreen::slide(Slider& slider, float value) {
    if (auto why = whyUnreachable(slider, slider.screenPointAt(value, screen()))) return why;
    mUi.setSlider(slider, value);
    return std::nullopt;
}

std::optional<std::string> TouchScreen::hold(Selectable& control) {
    if (holding(control)) return std::nullopt;
    if (auto why = whyUnreachable(control)) return why;
    const int pointer = freePointer();
    // Recorded before the press, so holding already answers true while the button's onDown
    // handlers run.
    mHeld.emplace_back(&control, pointer);
    if (const auto point = aimAt(control)) {
        pointerDown(pointer, *point);
    } else if (auto* button = dynamic_cast<Button*>(&control)) {
        mUi.press(*button);
    }
    return std::nullopt;
}

bool TouchScreen::holding(const Selectable& control) const {
    for (const auto& [held, pointer] : mHeld) {
        if (held.get() == &control) return true;
    }
    return false;
}

bool TouchScreen::lift(Selectable& control) {
    std::erase_if(mHeld, [](const auto& entry) { return !entry.first; });
    const auto it = std::find_if(mHeld.begin(), mHeld.end(), [&](const auto& entry) { return entry.first.get() == &control; });
    if (it == mHeld.end()) return false;
    // The id is copied out because erasing invalidates the iterator. The entry goes before the
    // release, so holding answers false inside onUp handlers.
    const int pointer = it->second;
    mHeld.erase(it);
    // The centre is worked out afresh, so a control that moved while held is let go where it lies
    // now.
    if (const auto point = aimAt(control)) {
        pointerUp(pointer, *point);
    } else if (auto* button = dynamic_cast<Button*>(&control)) {
        mUi.release(*button);
    }
    return true;
}

}  // namespace engine
