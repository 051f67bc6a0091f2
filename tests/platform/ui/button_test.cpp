/*
 * Drives a button through the event system and checks which bound methods were called, with what
 * arguments and in what order. The fixture supplies the event system, a target object and a
 * receiver that records calls as text; the button sits under a panel so that a parent's state can
 * be tested as well. Click, press and release each have their own list of bindings, and a button
 * that can't take input must leave both the calls and the selection untouched.
 */
#include "platform/ui/button.h"

#include "ui_fixture.h"

namespace {

using engine::MethodArg;
using ui_test::entry;

class ButtonTest : public ui_test::UiTest {
protected:
    // Gives the three lists different arguments, so a recorded call such as "Take 7" shows which
    // list it came from: 1 is click, 7 is down and 8 is up.
    ButtonTest() {
        panel = &harness.scene().createObject("Panel");
        engine::SceneObject& o = harness.scene().createObject("Resume", panel);
        button = &o.addComponent<engine::Button>();
        button->onClick.entries = {entry(*target, "Take", MethodArg::ofInt(1)), entry(*target, "Say", MethodArg::ofString("next")),
                                   entry(*target, "Ping")};
        button->onDown.entries = {entry(*target, "Take", MethodArg::ofInt(7))};
        button->onUp.entries = {entry(*target, "Take", MethodArg::ofInt(8))};
    }
    // Both point to things created in the harness's scene; the fixture doesn't delete them.
    engine::SceneObject* panel = nullptr;
    engine::Button* button = nullptr;
};

TEST_F(ButtonTest, ClickSelectsTheButtonThenCallsEachBoundMethodInOrder) {
    // Starts with another object selected, so the last check proves that the click moved the
    // selection.
    events().setSelectedObject(target);
    EXPECT_TRUE(events().click(*button));
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"Take 1 @Resume", "Say next @Resume", "Ping @Resume"}));
    EXPECT_EQ(events().selectedObject(), &button->gameObject());
}

TEST_F(ButtonTest, PressAndReleaseReachTheirOwnBindings) {
    EXPECT_TRUE(events().press(*button));
    EXPECT_TRUE(button->isPressed());
    EXPECT_TRUE(events().release(*button));
    EXPECT_FALSE(button->isPressed());
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"Take 7 @Resume", "Take 8 @Resume"}));
}

TEST_F(ButtonTest, NothingHappensOnAButtonThatCannotTakeInput) {
    // Each case blocks the button in a single way, through a plain function pointer that the
    // captureless lambdas convert to.
    struct Case {
        const char* what;
        void (*set)(engine::SceneObject& panel, engine::Button& button);
    };
    const Case cases[] = {
        {"parent switched off", [](engine::SceneObject& p, engine::Button&) { p.setActive(false); }},
        {"own object switched off", [](engine::SceneObject&, engine::Button& b) { b.gameObject().setActive(false); }},
        {"component disabled", [](engine::SceneObject&, engine::Button& b) { b.setEnabled(false); }},
        {"not interactable", [](engine::SceneObject&, engine::Button& b) { b.interactable = false; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.set(*panel, *button);
        // Cleared first so that a refused click which still selected the button would be noticed.
        events().setSelectedObject(nullptr);
        EXPECT_FALSE(events().click(*button));
        EXPECT_FALSE(events().press(*button));
        EXPECT_FALSE(events().release(*button));
        EXPECT_TRUE(receiver->calls.empty());
        EXPECT_EQ(events().selectedObject(), nullptr);
        // Undoes all four kinds of blocking whichever one was used, because the same button serves
        // the next case.
        panel->setActive(true);
        button->gameObject().setActive(true);
        button->setEnabled(true);
        button->interactable = true;
    }
}

TEST_F(ButtonTest, AHeldButtonLockedMeanwhileStillGetsItsRelease) {
    // A tutorial may lock the very button under the finger; the hold must still end.
    ASSERT_TRUE(events().press(*button));
    button->interactable = false;
    // Being held outweighs being locked: the release is accepted because the press came before the
    // lock.
    EXPECT_TRUE(events().release(*button));
    EXPECT_EQ(receiver->calls.back(), "Take 8 @Resume");
    EXPECT_FALSE(events().release(*button));  // not held any more, and locked
}

TEST_F(ButtonTest, MethodsWithoutAFixedArgumentGetDefaultsAndBadTargetsAreLoggedAndSkipped) {
    engine::SceneObject& gone = harness.scene().createObject("Gone");
    // With a receiver of its own, this object would be a valid target, so its destruction is what
    // makes the binding bad.
    gone.addComponent<ui_test::Receiver>();
    // The two bad bindings stand before the final Ping, which shows that one failure doesn't end
    // the list.
    button->onClick.entries = {entry(*target, "Take"), entry(*target, "Say"), entry(gone, "Ping"), entry(*target, "Missing"),
                               entry(*target, "Ping")};
    harness.scene().destroy(gone);
    harness.frames(1);
    EXPECT_TRUE(events().click(*button));
    // The missing arguments arrive as 0 and as an empty string, hence the two spaces after "Say".
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"Take 0 @Resume", "Say  @Resume", "Ping @Resume"}));
}

}  // namespace
