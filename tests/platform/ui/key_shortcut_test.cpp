#include "platform/ui/key_shortcut.h"

#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "ui_fixture.h"

namespace {

using ui_test::entry;

// Esc stands for a pause button on the HUD.
class KeyShortcutTest : public ui_test::UiTest {
protected:
    KeyShortcutTest() {
        engine::SceneObject& pause = harness.scene().createObject("Pause");
        pause.addComponent<engine::RectTransform>();
        button = &pause.addComponent<engine::Button>();
        button->onClick.entries = {entry(*target, "Ping")};
        harness.scene().createObject("Keys").addComponent<engine::KeyShortcut>().button = button;
    }
    void tap(const std::string& key) {
        input().setKey(key, true);
        harness.frames(1);
        input().setKey(key, false);
        harness.frames(1);
    }
    engine::Input& input() { return *harness.host().services().input; }

    engine::Button* button = nullptr;
};

TEST_F(KeyShortcutTest, TheKeyClicksItsButtonOnceLikeATap) {
    input().setKey("escape", true);
    harness.frames(3);  // held: one click, not one per frame
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"Ping @Pause"}));
    input().setKey("escape", false);
    harness.frames(1);
    tap("c");  // another key does nothing
    EXPECT_EQ(receiver->calls.size(), 1u);

    // Paused games still take it; a button that cannot be tapped cannot be keyed either.
    harness.setTimeScale(0.0f);
    tap("escape");
    EXPECT_EQ(receiver->calls.size(), 2u);
    button->interactable = false;
    tap("escape");
    button->interactable = true;
    button->gameObject().setActive(false);
    tap("escape");
    EXPECT_EQ(receiver->calls.size(), 2u);
}

// One press acts once: a panel opened by the first shortcut (later in the walk, with its own
// shortcut for the same key) does not close again in the same frame; a shortcut whose button cannot
// be tapped leaves the press to the next one.
TEST_F(KeyShortcutTest, APressThatClickedIsUsedUp) {
    engine::SceneObject& resume = harness.scene().createObject("Resume");
    resume.addComponent<engine::RectTransform>();
    auto& resumeButton = resume.addComponent<engine::Button>();
    resumeButton.onClick.entries = {entry(*target, "Ping")};
    harness.scene().createObject("PanelKeys").addComponent<engine::KeyShortcut>().button = &resumeButton;

    tap("escape");
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"Ping @Pause"})) << "the first shortcut took the press";

    receiver->calls.clear();
    button->interactable = false;
    tap("escape");
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"Ping @Resume"})) << "a locked button leaves the press";
}

// On a canvas, as in a level: the HUD's pause button, and the pause screen over it whose resume
// button answers the same key.
TEST_F(KeyShortcutTest, OnePressClicksTheOneButtonAFingerWouldReach) {
    auto& s = harness.scene();
    auto& canvas = s.createObject("Canvas");
    canvas.addComponent<engine::RectTransform>();
    canvas.addComponent<engine::Canvas>();
    auto& hudPause = s.createObject("PauseButton", &canvas);
    hudPause.addComponent<engine::RectTransform>();
    hudPause.addComponent<engine::Image>();
    auto& pauseButton = hudPause.addComponent<engine::Button>();
    auto& screen = s.createObject("PauseScreen", &canvas);
    auto& screenRect = screen.addComponent<engine::RectTransform>();
    screenRect.anchorMin = {0, 0};
    screenRect.anchorMax = {1, 1};
    screenRect.sizeDelta = {0, 0};
    screen.addComponent<engine::Image>();
    auto& resume = s.createObject("Resume", &screen);
    resume.addComponent<engine::RectTransform>().anchoredPosition = {0, -300};
    resume.addComponent<engine::Image>();
    auto& resumeButton = resume.addComponent<engine::Button>();
    // Pausing shows the screen; resuming hides it, as the level controller does.
    pauseButton.onClick.entries = {entry(*target, "Ping")};
    resumeButton.onClick.entries = {entry(*target, "Ping")};
    s.createObject("PauseKey", &hudPause).addComponent<engine::KeyShortcut>().button = &pauseButton;
    s.createObject("ResumeKey", &resume).addComponent<engine::KeyShortcut>().button = &resumeButton;
    button->gameObject().setActive(false);  // the fixture's own shortcut stays out of this

    screen.setActive(false);
    harness.frames(1);
    tap("escape");
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"Ping @PauseButton"}));
    screen.setActive(true);  // paused: the pause button lies under the screen
    harness.frames(1);
    tap("escape");
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"Ping @PauseButton", "Ping @Resume"}));

    // Both reachable in the same frame (nothing covers either): still one click for one press.
    screen.setActive(false);
    auto& other = s.createObject("Other", &canvas);
    other.addComponent<engine::RectTransform>().anchoredPosition = {0, 300};
    other.addComponent<engine::Image>();
    auto& otherButton = other.addComponent<engine::Button>();
    otherButton.onClick.entries = {entry(*target, "Ping")};
    s.createObject("OtherKey", &other).addComponent<engine::KeyShortcut>().button = &otherButton;
    harness.frames(1);
    tap("escape");
    EXPECT_EQ(receiver->calls.size(), 3u);
}

}  // namespace
