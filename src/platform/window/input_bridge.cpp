/*
 * Converts SDL key, mouse and touch events into calls on the input path, with positions in
 * drawable pixels. The window and drawable sizes must be set first and again after a resize, since
 * pointer positions are scaled by them. Drag motion adds up over a frame's handle calls until
 * endEvents sends and clears it, so endEvents belongs after the frame's last event.
 */
#include "input_bridge.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

#include "key_names.h"
#include "platform/input/input.h"
#include "platform/object/scene_object.h"
#include "platform/replay/input_path.h"
#include "platform/ui/event_system.h"

namespace engine {

void InputBridge::setWindowSize(const glm::ivec2& windowSize, const glm::ivec2& drawableSize) {
    // At least 1 in each direction, so toScreen never divides by zero.
    mWindowSize = glm::max(glm::vec2(windowSize), glm::vec2(1.0f));
    mDrawableSize = glm::max(glm::vec2(drawableSize), glm::vec2(1.0f));
    mPath.screenSize(mDrawableSize);
}

// With a 1280x720 window and a 2560x1440 drawable, (100, 50) becomes (200, 1340).
glm::vec2 InputBridge::toScreen(float windowX, float windowY) const {
    const glm::vec2 scale = mDrawableSize / mWindowSize;
    return {windowX * scale.x, mDrawableSize.y - windowY * scale.y};
}

// Numbers are not reused after a finger lifts; -1 means a finger with no recorded press, whose
// events handle drops.
int InputBridge::pointerForFinger(SDL_FingerID finger, bool create) {
    const auto it = mFingers.find(finger);
    if (it != mFingers.end()) return it->second;
    if (!create) return -1;
    return mFingers[finger] = mNextPointer++;
}

bool InputBridge::handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        if (e.key.repeat) return true;
        const std::string name = keyNameFor(e.key.keysym.sym);
        if (!name.empty()) mPath.key(name, e.type == SDL_KEYDOWN);
        return true;
    }
    case SDL_MOUSEBUTTONDOWN: {
        // SDL also reports touches as mouse events; taking those too would press twice for one
        // finger.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
        const glm::vec2 p = toScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        const bool offTheUi = !mUi || !mUi->hitTest(p);
        if (!mPath.pointerDown(0, p)) mDragging = offTheUi;
        return true;
    }
    case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
        mDragging = false;
        mPath.pointerUp(0, toScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        return true;
    }
    case SDL_MOUSEMOTION: {
        if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
        if (mDragging) mDrag += glm::vec2(static_cast<float>(e.motion.xrel), static_cast<float>(-e.motion.yrel));
        if (e.motion.state & SDL_BUTTON_LMASK)
            mPath.pointerMove(0, toScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // SDL gives finger positions as fractions of the window from 0 to 1, so toScreen does not
        // apply.
        const glm::vec2 p(e.tfinger.x * mDrawableSize.x, (1.0f - e.tfinger.y) * mDrawableSize.y);
        const int pointer = pointerForFinger(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
        if (pointer < 0) return true;
        if (e.type == SDL_FINGERDOWN)
            mPath.pointerDown(pointer, p);
        else if (e.type == SDL_FINGERMOTION)
            mPath.pointerMove(pointer, p);
        else {
            mPath.pointerUp(pointer, p);
            mFingers.erase(e.tfinger.fingerId);
        }
        return true;
    }
    default: return false;
    }
}

void InputBridge::endEvents() {
    if (!mInput) return;
    mPath.axis("Mouse X", mDrag.x * kMouseAxisPerPixel);
    mPath.axis("Mouse Y", mDrag.y * kMouseAxisPerPixel);
    mDrag = glm::vec2(0.0f);
    // Steering keys lean the "phone": right lowers the right side (positive x).
    const float x = mInput->getAxis("Horizontal") * kTiltPerSteer;
    // The z part keeps the vector at length 1: x = 0.5 gives z of about -0.866.
    mPath.tilt({x, 0.0f, -std::sqrt(std::max(0.0f, 1.0f - x * x))});
}

void InputBridge::releaseAll() {
    mPath.releaseAll();
    // Fingers still on the glass are ignored until they press again.
    mFingers.clear();
    mDragging = false;
    mDrag = glm::vec2(0.0f);
}

}  // namespace engine
