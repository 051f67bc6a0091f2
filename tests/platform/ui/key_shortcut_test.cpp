#include "platform/ui/key_shortcut.h"

#include "platform/input/input.h"
#include "platform/ui/button.h"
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

} // namespace
