#include "platform/ui/event_system.h"

#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "ui_fixture.h"

namespace {

using ui_test::entry;

// A HUD laid out for 1920 x 1080 that follows the screen height, as the game's canvases do.
class EventSystemTest : public ui_test::UiTest {
protected:
    EventSystemTest() {
        hud = &harness.scene().createObject("HUD");
        hud->addComponent<engine::RectTransform>();
        hud->addComponent<engine::Canvas>();
        brake = &addButton("Brake", {1, 0}, {-40, 40}, {200, 200});
        pause = &addButton("Pause", {0, 1}, {40, -40}, {120, 120});
    }

    engine::RectTransform& addElement(const std::string& name, glm::vec2 corner, glm::vec2 offset, glm::vec2 size,
                                      engine::SceneObject* parent = nullptr) {
        engine::SceneObject& o = harness.scene().createObject(name, parent ? parent : hud);
        auto& rect = o.addComponent<engine::RectTransform>();
        rect.anchorMin = rect.anchorMax = rect.pivot = corner;
        rect.anchoredPosition = offset;
        rect.sizeDelta = size;
        o.addComponent<engine::Image>();
        return rect;
    }
    engine::Button& addButton(const std::string& name, glm::vec2 corner, glm::vec2 offset, glm::vec2 size) {
        auto& button = addElement(name, corner, offset, size).gameObject().addComponent<engine::Button>();
        button.onClick.entries = {entry(*target, "Say", engine::MethodArg::ofString(name))};
        button.onDown.entries = {entry(*target, "Say", engine::MethodArg::ofString(name + " down"))};
        button.onUp.entries = {entry(*target, "Say", engine::MethodArg::ofString(name + " up"))};
        return button;
    }
    engine::Button* at(glm::vec2 screen, glm::vec2 point) {
        events().setScreenSize(screen);
        return events().buttonAt(point);
    }

    engine::SceneObject* hud = nullptr;
    engine::Button* brake = nullptr;
    engine::Button* pause = nullptr;
};

TEST_F(EventSystemTest, CornerButtonsStayInTheirCornersAt16By9And20By9) {
    const glm::vec2 phone16(1280, 720);   // scale 2/3
    const glm::vec2 phone20(2400, 1080);  // scale 1, wider
    const struct {
        glm::vec2 screen;
        glm::vec2 brakeCentre;
        glm::vec2 pauseCentre;
    } cases[] = {{phone16, {1186.67f, 93.33f}, {66.67f, 653.33f}}, {phone20, {2260, 140}, {100, 980}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen.x);
        EXPECT_EQ(at(c.screen, c.brakeCentre), brake);
        EXPECT_EQ(at(c.screen, c.pauseCentre), pause);
        EXPECT_EQ(at(c.screen, c.screen * 0.5f), nullptr);
        const engine::ScreenRect r = brake->gameObject().getComponent<engine::RectTransform>()->screenRect(c.screen);
        EXPECT_NEAR(r.max().x, c.screen.x - 40 * c.screen.y / 1080, 1e-3);
    }
    // Where the brake sits on the narrower screen there is nothing on the wider one.
    EXPECT_EQ(at(phone20, {1186.67f, 93.33f}), nullptr);
}

TEST_F(EventSystemTest, TheTopmostElementDecidesAndBlocksWhatLiesBelow) {
    const glm::vec2 screen(1920, 1080);
    const glm::vec2 onBrake(1780, 140);
    // A child icon of the button passes the pointer to the button.
    addElement("Icon", {0.5f, 0.5f}, {0, 0}, {50, 50}, &brake->gameObject());
    EXPECT_EQ(at(screen, onBrake), brake);

    // A later sibling draws on top: it takes the pointer, or blocks it when it cannot take input.
    engine::Button& cover = addButton("Cover", {1, 0}, {-40, 40}, {200, 200});
    EXPECT_EQ(at(screen, onBrake), &cover);
    cover.interactable = false;
    EXPECT_EQ(at(screen, onBrake), nullptr);
    cover.gameObject().setActive(false);
    EXPECT_EQ(at(screen, onBrake), brake);

    // A full-screen panel over everything (a pause screen) blocks, until it is switched off.
    auto& panel = addElement("PausePanel", {0, 0}, {0, 0}, {0, 0});
    panel.anchorMax = {1, 1};
    EXPECT_EQ(at(screen, onBrake), nullptr);
    panel.gameObject().getComponent<engine::Image>()->raycastTarget = false;
    EXPECT_EQ(at(screen, onBrake), brake);

    // A canvas of a higher sorting order is on top, wherever it is in the scene.
    engine::SceneObject& overlay = harness.scene().createObject("Overlay");
    overlay.addComponent<engine::RectTransform>();
    overlay.addComponent<engine::Canvas>().sortingOrder = -1;
    auto& under = addElement("Under", {1, 0}, {-40, 40}, {200, 200}, &overlay).gameObject().addComponent<engine::Button>();
    EXPECT_EQ(at(screen, onBrake), brake);
    overlay.getComponent<engine::Canvas>()->sortingOrder = 1;
    EXPECT_EQ(at(screen, onBrake), &under);
}

// Presses look the layout up every frame, so it is kept between structural changes: each change must show
// in the very next hit test, not a stale one.
TEST_F(EventSystemTest, HitTestsFollowEveryChangeOfTheHierarchy) {
    const glm::vec2 screen(1920, 1080);
    const glm::vec2 onBrake(1780, 140), inCorner(1780, 820);
    EXPECT_EQ(at(screen, onBrake), brake);

    // Moved under a panel in the top-right corner, the button is laid out in the panel's rectangle.
    auto& corner = addElement("Corner", {1, 1}, {0, 0}, {400, 400});
    corner.gameObject().getComponent<engine::Image>()->raycastTarget = false;
    brake->gameObject().transform().setParent(&corner.transform(), false);
    EXPECT_EQ(at(screen, inCorner), brake);
    EXPECT_EQ(at(screen, onBrake), nullptr);
    brake->gameObject().transform().setParent(&hud->transform(), false);
    EXPECT_EQ(at(screen, onBrake), brake);

    // A cover added on top takes the pointer; once destroyed, at the end of the frame, it gives it back.
    engine::Button& cover = addButton("Cover", {1, 0}, {-40, 40}, {200, 200});
    EXPECT_EQ(at(screen, onBrake), &cover);
    harness.scene().destroy(cover.gameObject());
    harness.frames(1);
    EXPECT_EQ(at(screen, onBrake), brake);

    // A blocking picture added to an element, then its component removed.
    auto& blocker = addElement("Blocker", {1, 0}, {-40, 40}, {200, 200});
    EXPECT_EQ(at(screen, onBrake), nullptr);
    harness.scene().destroy(*blocker.gameObject().getComponent<engine::Image>());
    EXPECT_EQ(at(screen, onBrake), brake);
}

TEST_F(EventSystemTest, PointersPressReleaseAndClickLikeFingers) {
    events().setScreenSize({1920, 1080});
    const glm::vec2 onBrake(1780, 140);
    const glm::vec2 onPause(100, 980);
    // Finger 1 holds the brake while finger 2 taps pause.
    events().pointerDown(1, onBrake);
    events().pointerDown(2, onPause);
    events().pointerUp(2, onPause);
    EXPECT_TRUE(brake->isPressed());
    // Finger 1 slides off before lifting: released, but no click.
    events().pointerUp(1, {900, 500});
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"Say Brake down @Brake", "Say Pause down @Pause", "Say Pause up @Pause",
                                                         "Say Pause @Pause", "Say Brake up @Pause"}));
    EXPECT_FALSE(brake->isPressed());
}

}  // namespace
