/*
 * Checks that a Toggle reports each real change once, to bound methods and code listeners alike,
 * and that a locked one refuses input.
 */
#include "platform/ui/toggle.h"

#include "ui_fixture.h"

namespace {

using ui_test::entry;

class ToggleTest : public ui_test::UiTest {};

TEST_F(ToggleTest, ToggleChangesFireOnceWithTheNewState) {
    engine::SceneObject& o = harness.scene().createObject("SoundToggle");
    auto& toggle = o.addComponent<engine::Toggle>();
    // Without a fixed argument each method gets the new state in its own parameter type: 0 or 1
    // for Take, a word for Say, nothing for Ping.
    toggle.onValueChanged.entries = {entry(*target, "Take"), entry(*target, "Say"), entry(*target, "Ping")};
    std::vector<bool> heard;
    toggle.addListener([&](bool on) { heard.push_back(on); });

    EXPECT_TRUE(events().setToggle(toggle, false));
    // The result says that the toggle took the input, not that its state changed.
    EXPECT_TRUE(events().setToggle(toggle, false));  // already off: no event
    toggle.setIsOn(true);                            // game code fires it too
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"Take 0 @SoundToggle", "Say false @SoundToggle", "Ping @SoundToggle",
                                                         "Take 1 @SoundToggle", "Say true @SoundToggle", "Ping @SoundToggle"}));
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));

    toggle.interactable = false;
    EXPECT_FALSE(events().setToggle(toggle, false));
    EXPECT_TRUE(toggle.isOn());
}

}  // namespace
