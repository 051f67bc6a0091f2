#include "platform/window/input_bridge.h"

#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "platform/object/scene_object.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/vehicles/vehicle_system.h"
#include "support/scene_harness.h"

namespace {

// Two held controls of the HUD, 200 x 200 in the bottom corners of a 1920 x 1080 reference, on a
// window of 960 x 540 whose drawable is twice that (a high-density screen).
class InputBridgeTest : public testing::Test {
protected:
    InputBridgeTest() : bridge(harness.host().inputPath(), harness.host().services().input, harness.host().services().ui) {
        harness.loadText(R"({"objects": [{"name": "HUD",
          "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
          "children": [
            {"name": "Steer", "components": [
              {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [200, 200]}},
              {"type": "Image"}, {"type": "Button"}]},
            {"name": "Gas", "components": [
              {"type": "RectTransform", "fields": {"anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0], "sizeDelta": [200, 200]}},
              {"type": "Image"}, {"type": "Button"}]}]}]})");
        bridge.setWindowSize({960, 540}, {1920, 1080});
        steer = harness.object("HUD/Steer").getComponent<engine::Button>();
        gas = harness.object("HUD/Gas").getComponent<engine::Button>();
    }
    static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;  // 0..1 of the window, y down
        e.tfinger.y = y;
        return e;
    }
    static SDL_Event mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.which = which;
            e.motion.x = x;
            e.motion.y = y;
            e.motion.xrel = x;
            e.motion.yrel = y;
        } else {
            e.button.which = which;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        return e;
    }
    static SDL_Event key(Uint32 type, SDL_Keycode code) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = code;
        return e;
    }
    engine::Input& input() { return *harness.host().services().input; }

    testing_support::SceneHarness harness;
    engine::InputBridge bridge;
    engine::Button* steer = nullptr;
    engine::Button* gas = nullptr;
};

TEST_F(InputBridgeTest, TwoFingersHoldTwoControlsAtOnce) {
    // Window coordinates have y down: the bottom corners are at y near 1.
    bridge.handle(finger(SDL_FINGERDOWN, 11, 0.97f, 0.95f));  // holds the gas
    bridge.handle(finger(SDL_FINGERDOWN, 12, 0.03f, 0.95f));  // and steers
    EXPECT_TRUE(gas->isPressed());
    EXPECT_TRUE(steer->isPressed());
    bridge.handle(finger(SDL_FINGERUP, 12, 0.03f, 0.95f));
    EXPECT_FALSE(steer->isPressed());
    EXPECT_TRUE(gas->isPressed());
    // The same finger id later is a new touch; the gas is let go when the window loses focus.
    bridge.handle(finger(SDL_FINGERDOWN, 12, 0.03f, 0.95f));
    EXPECT_TRUE(steer->isPressed());
    bridge.releaseAll();
    EXPECT_FALSE(gas->isPressed());
    EXPECT_FALSE(steer->isPressed());
}

TEST_F(InputBridgeTest, TheMousePressesInDrawablePixelsAndTouchCopiesAreIgnored) {
    EXPECT_EQ(bridge.toScreen(0, 540), glm::vec2(0, 0));
    EXPECT_EQ(bridge.toScreen(960, 0), glm::vec2(1920, 1080));
    bridge.handle(mouse(SDL_MOUSEBUTTONDOWN, 950, 530, SDL_TOUCH_MOUSEID));
    EXPECT_FALSE(gas->isPressed());
    bridge.handle(mouse(SDL_MOUSEBUTTONDOWN, 950, 530));
    EXPECT_TRUE(gas->isPressed());
    bridge.handle(mouse(SDL_MOUSEBUTTONUP, 950, 530));
    EXPECT_FALSE(gas->isPressed());
}

TEST_F(InputBridgeTest, KeysDragsAndTheTiltStandIn) {
    bridge.handle(key(SDL_KEYDOWN, SDLK_RIGHT));
    bridge.handle(key(SDL_KEYDOWN, SDLK_SPACE));
    bridge.handle(key(SDL_KEYDOWN, SDLK_AC_BACK));
    bridge.endEvents();
    harness.frames(1);
    EXPECT_TRUE(input().getKey("right"));
    EXPECT_TRUE(input().getKeyDown("space"));
    EXPECT_TRUE(input().getKey("escape"));  // Android's back key
    EXPECT_GT(input().tilt().x, 0.0f);      // right lowers the right side

    // A drag that starts off the UI moves the mouse axes for that frame only (y up).
    bridge.handle(mouse(SDL_MOUSEBUTTONDOWN, 480, 270));
    bridge.handle(mouse(SDL_MOUSEMOTION, 30, -20));
    bridge.endEvents();
    EXPECT_FLOAT_EQ(input().getAxis("Mouse X"), 30 * engine::InputBridge::kMouseAxisPerPixel);
    EXPECT_FLOAT_EQ(input().getAxis("Mouse Y"), 20 * engine::InputBridge::kMouseAxisPerPixel);
    bridge.endEvents();
    EXPECT_EQ(input().getAxis("Mouse X"), 0.0f);
    // One that starts on a button does not.
    bridge.handle(mouse(SDL_MOUSEBUTTONUP, 480, 270));
    bridge.handle(mouse(SDL_MOUSEBUTTONDOWN, 10, 530));
    bridge.handle(mouse(SDL_MOUSEMOTION, 30, -20));
    bridge.endEvents();
    EXPECT_EQ(input().getAxis("Mouse X"), 0.0f);
}

TEST_F(InputBridgeTest, KeysStandInForTheTouchPedalsAndSteering) {
    engine::VehicleSystem& vehicles = *harness.host().services().vehicles;
    const auto inputs = [&] { return vehicles.mobileInputs(30.0f); };  // rolling forward
    bridge.handle(key(SDL_KEYDOWN, SDLK_w));
    bridge.handle(key(SDL_KEYDOWN, SDLK_LEFT));
    EXPECT_EQ(inputs().throttle, 1.0f);
    EXPECT_EQ(inputs().steer, -1.0f);
    vehicles.setControlMode(engine::ControlMode::SteeringWheel);
    EXPECT_EQ(inputs().steer, -1.0f);
    // Space and down are both the brake: letting go of one keeps it on while the other is held.
    bridge.handle(key(SDL_KEYDOWN, SDLK_SPACE));
    bridge.handle(key(SDL_KEYDOWN, SDLK_DOWN));
    bridge.handle(key(SDL_KEYUP, SDLK_SPACE));
    EXPECT_EQ(inputs().brake, 1.0f);
    bridge.handle(key(SDL_KEYUP, SDLK_DOWN));
    EXPECT_EQ(inputs().brake, 0.0f);
    bridge.handle(key(SDL_KEYUP, SDLK_LEFT));
    EXPECT_EQ(inputs().steer, 0.0f);

    // Keys that are not held leave a finger on the screen's accelerator alone.
    bridge.handle(key(SDL_KEYUP, SDLK_w));
    vehicles.setAccelerator(true);
    bridge.handle(key(SDL_KEYUP, SDLK_UP));  // an up with no down, as after a focus change
    bridge.handle(key(SDL_KEYDOWN, SDLK_d));
    bridge.handle(key(SDL_KEYUP, SDLK_d));
    EXPECT_EQ(inputs().throttle, 1.0f);
    // Losing the focus lets go of everything.
    bridge.releaseAll();
    EXPECT_EQ(inputs().throttle, 0.0f);
}

}  // namespace
