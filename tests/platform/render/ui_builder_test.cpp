/*
 * Checks the quads a UI builder makes from a scene's canvases against the layout, the input
 * handling and the component state. The fixture loads the showcase scene and a font, and its build
 * step turns the batch's vertices into a flat list of quads, a snapshot that has to be taken again
 * after a change of state. Tests find an element's quad by its screen rectangle, then compare its
 * colour, shape or fill. Screen y grows upwards here, so a quad's min is its lower left corner.
 */
#include "platform/render/ui_builder.h"

#include <algorithm>

#include <gtest/gtest.h>

#include <glm/common.hpp>
#include <glm/vector_relational.hpp>

#include "platform/object/scene_object.h"
#include "platform/runtime/runtime.h"
#include "platform/system/system.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "platform/window/window_host.h"
#include "support/scene_harness.h"

namespace {

// One drawn quad, read back from its vertices. In style, x is 0 for an image and 1 for a glyph,
// and y is the shape's number; in fill, x is the fill method and y the filled share, such as 0.62.
struct Quad {
    glm::vec2 min, max;
    glm::vec4 color, style, fill;
};

// The HUD of the showcase scene, laid out as the window draws it.
class UiBuilderTest : public testing::Test {
protected:
    UiBuilderTest() {
        EXPECT_TRUE(harness.runtime().loadSceneNow("render_showcase"));
        // A failed load does not fail the fixture: the result is kept in fontLoaded, so tests that
        // look only at images can still run without a font.
        std::string error;
        fontLoaded = font.load(engine::findUiFont(FARMSIM_GAME_DATA), error);
    }
    std::vector<Quad> build(const glm::vec2& screen) {
        engine::UiBatch batch;
        const engine::UiBuilder builder(font, {});
        builder.build(harness.runtime(), screen, batch);
        builder.buildToasts(harness.runtime(), screen, batch);  // over the ads, which go between the two
        std::vector<Quad> quads;
        const auto& v = batch.vertices();
        // Vertices 0 and 2 of each six are opposite corners, and colour, style and fill are taken
        // from the first. Writing the bound as i + 5 keeps an empty batch from wrapping the
        // unsigned size.
        for (std::size_t i = 0; i + 5 < v.size(); i += 6) {
            quads.push_back({v[i].position, v[i + 2].position, v[i].color, v[i].style, v[i].fill});
        }
        return quads;
    }
    // The quad drawn for an element's image: the one covering exactly its rectangle.
    const Quad* imageQuad(const std::vector<Quad>& quads, const std::string& path, const glm::vec2& screen) {
        // The screen must be the one the quads were built for, or no rectangle matches. The result
        // points into the caller's vector, so it dies when that vector is assigned again, and it
        // is null when the element was not drawn.
        const auto* rt = harness.object(path).getComponent<engine::RectTransform>();
        const engine::ScreenRect r = rt->screenRect(screen);
        for (const Quad& q : quads) {
            if (q.style.x == 0.0f && glm::all(glm::lessThan(glm::abs(q.min - r.min), glm::vec2(0.01f))) &&
                glm::all(glm::lessThan(glm::abs(q.max - r.max()), glm::vec2(0.01f)))) {
                return &q;
            }
        }
        return nullptr;
    }
    engine::EventSystem& events() { return *harness.host().services().ui; }

    testing_support::SceneHarness harness;
    engine::FontAtlas font;
    bool fontLoaded = false;
};

TEST_F(UiBuilderTest, ButtonsAreDrawnWhereTheyAreHitAt16By9And20By9) {
    const char* buttons[] = {"Canvas/Left", "Canvas/Right", "Canvas/Brake", "Canvas/Accelerate"};
    for (const glm::vec2 screen : {glm::vec2(1280, 720), glm::vec2(1920, 1080), glm::vec2(2400, 1080)}) {
        SCOPED_TRACE(screen.x);
        // Hit testing takes its screen size from here while build gets its own argument; both need
        // the same size for the drawn centres to hit their buttons.
        events().setScreenSize(screen);
        const std::vector<Quad> quads = build(screen);
        for (const char* path : buttons) {
            SCOPED_TRACE(path);
            const Quad* q = imageQuad(quads, path, screen);
            ASSERT_NE(q, nullptr);
            const glm::vec2 centre = (q->min + q->max) * 0.5f;
            EXPECT_EQ(events().buttonAt(centre), harness.object(path).getComponent<engine::Button>());
            // Inside the screen with a margin, whatever its width.
            const float margin = 20.0f * screen.y / 1080.0f;
            EXPECT_GE(q->min.x, margin);
            EXPECT_GE(q->min.y, margin);
            EXPECT_LE(q->max.x, screen.x - margin);
        }
        // The steering pair and the pedals never overlap, even on the narrowest screen.
        EXPECT_LT(imageQuad(quads, "Canvas/Right", screen)->max.x, imageQuad(quads, "Canvas/Brake", screen)->min.x);
        // The disabled button is drawn but takes no pointer.
        const Quad* detach = imageQuad(quads, "Canvas/Detach", screen);
        ASSERT_NE(detach, nullptr);
        EXPECT_EQ(events().buttonAt((detach->min + detach->max) * 0.5f), nullptr);
    }
}

TEST_F(UiBuilderTest, ImagesCarryTheirFillsTintsAndShapes) {
    const glm::vec2 screen(1920, 1080);
    events().setScreenSize(screen);
    std::vector<Quad> quads = build(screen);
    const Quad* bar = imageQuad(quads, "Canvas/ProgressPanel/BarBack/BarFill", screen);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->fill.x, 1.0f);  // horizontal
    EXPECT_NEAR(bar->fill.y, 0.62f, 1e-6f);
    const Quad* dial = imageQuad(quads, "Canvas/FuelGauge/Dial", screen);
    ASSERT_NE(dial, nullptr);
    EXPECT_EQ(dial->fill.x, 3.0f);  // radial
    EXPECT_EQ(dial->style.y, static_cast<float>(engine::UiShape::Ring));

    // A held button shows its pressed tint; the disabled one its disabled tint.
    auto* go = harness.object("Canvas/Accelerate").getComponent<engine::Button>();
    // Both colours are copied, not pointed to, because the rebuild below replaces the quads they
    // come from.
    const glm::vec4 normal = imageQuad(quads, "Canvas/Accelerate", screen)->color;
    const glm::vec4 disabled = imageQuad(quads, "Canvas/Detach", screen)->color;
    const auto* detachImage = harness.object("Canvas/Detach").getComponent<engine::Image>();
    // The tint multiplies the image's own colour, so the expected alpha is a product and not the
    // tint's alpha alone.
    EXPECT_NEAR(disabled.w, detachImage->color.a * go->disabledColor.a, 1e-5f);
    const glm::vec2 onGo = (imageQuad(quads, "Canvas/Accelerate", screen)->min + imageQuad(quads, "Canvas/Accelerate", screen)->max) * 0.5f;
    events().pointerDown(3, onGo);
    ASSERT_TRUE(go->isPressed());
    // The press changes only the button's state; the quads built before it still hold the old
    // colour, so they are built again while pointer 3 is down.
    quads = build(screen);
    EXPECT_NEAR(imageQuad(quads, "Canvas/Accelerate", screen)->color.y, normal.y * go->pressedColor.g, 1e-5f);
    events().pointerUp(3, onGo);

    // Texts come as glyphs: the labels of the HUD are all there.
    if (fontLoaded) {
        std::size_t glyphs = 0;
        for (const Quad& q : quads) glyphs += q.style.x == 1.0f;
        // "Field worked: 62%", "Fuel", the objective, "BRAKE", "GO", "Detach" and two arrows, less spaces.
        EXPECT_EQ(glyphs, 15u + 4u + 31u + 5u + 2u + 6u + 2u);
    }
}

TEST_F(UiBuilderTest, TogglesShowTheirMarkOnlyWhenOnAndSlidersFillToTheirValue) {
    engine::SceneObject& canvas = harness.object("Canvas");
    engine::Scene& scene = harness.scene();
    // Adds a child with a rectangle and an image. The image is what makes the element draw a quad
    // at all, which the searches below depend on.
    const auto element = [&](const std::string& name, engine::SceneObject& parent, glm::vec2 pos, glm::vec2 size) -> engine::SceneObject& {
        engine::SceneObject& o = scene.createObject(name, &parent);
        auto& rt = o.addComponent<engine::RectTransform>();
        rt.anchoredPosition = pos;
        rt.sizeDelta = size;
        o.addComponent<engine::Image>();
        return o;
    };
    engine::SceneObject& box = element("Sound", canvas, {0, 0}, {60, 60});
    auto& toggle = box.addComponent<engine::Toggle>();
    engine::SceneObject& mark = element("Mark", box, {0, 0}, {40, 40});
    toggle.graphic = mark.getComponent<engine::Image>();

    engine::SceneObject& throttle = element("Throttle", canvas, {600, 0}, {80, 400});
    auto& slider = throttle.addComponent<engine::Slider>();
    slider.direction = engine::SliderDirection::BottomToTop;
    engine::SceneObject& fill = element("Fill", throttle, {0, 0}, {0, 0});
    auto* fillRect = fill.getComponent<engine::RectTransform>();
    // Anchors from 0 to 1 with no extra size stretch the fill over the whole slider, so only the
    // slider's value can cut it down to a quarter.
    fillRect->anchorMin = {0, 0};
    fillRect->anchorMax = {1, 1};
    slider.fillRect = fillRect;
    slider.setValueWithoutNotify(0.25f);

    const glm::vec2 screen(1920, 1080);
    std::vector<Quad> quads = build(screen);
    // The mark is expected before the toggle is ever set, so this also pins down that a new toggle
    // starts on.
    EXPECT_NE(imageQuad(quads, "Canvas/Sound/Mark", screen), nullptr);
    toggle.setIsOnWithoutNotify(false);
    quads = build(screen);
    EXPECT_EQ(imageQuad(quads, "Canvas/Sound/Mark", screen), nullptr);

    // The fill's quad spans the bottom quarter of the slider.
    const engine::ScreenRect track = throttle.getComponent<engine::RectTransform>()->screenRect(screen);
    bool found = false;
    for (const Quad& q : quads) {
        // The expected top comes from the slider's own rectangle and the value: with BottomToTop
        // and 0.25, the fill keeps the track's lower left corner and ends a quarter of the way up.
        if (std::abs(q.min.y - track.min.y) < 0.01f && std::abs(q.max.y - (track.min.y + 0.25f * track.size.y)) < 0.01f &&
            std::abs(q.min.x - track.min.x) < 0.01f) {
            found = true;
        }
    }
    EXPECT_TRUE(found);
}

}  // namespace

namespace {

// A short message goes over every canvas, centred low on the screen, fading in and out; it is gone
// once it expires.
TEST_F(UiBuilderTest, ToastsFadeInStayAndFadeOut) {
    // Here a missing font fails the test, where the glyph count above is merely skipped.
    ASSERT_TRUE(fontLoaded);
    engine::SystemServices& system = *harness.host().services().system;
    double now = 100.0;
    // The clock reads now through a reference, so assigning now in the loop moves time for the
    // toast already showing, with no waiting.
    system.setClock([&] { return now; });
    const glm::vec2 screen{2400.0f, 1080.0f};
    // The HUD has to be captured before the toast is shown, since the loop tells toast quads apart
    // by their absence from this list.
    const std::vector<Quad> without = build(screen);
    system.showToast("Not enough Coins!", engine::SystemServices::ToastLength::Long);
    struct Case {
        double at;         // seconds after it was shown
        float plateAlpha;  // 0: not drawn
    };
    // Full strength is 0.88, so the two cases at 0.44 sit half way through a fade: 0.2 s while
    // appearing and 3.3 s while leaving. At 0 s the toast exists but is still fully transparent.
    for (const Case& c : {Case{0.0, 0.0f}, Case{0.2, 0.44f}, Case{1.5, 0.88f}, Case{3.3, 0.44f}, Case{3.6, 0.0f}}) {
        SCOPED_TRACE(c.at);
        now = 100.0 + c.at;
        const std::vector<Quad> quads = build(screen);
        if (c.plateAlpha == 0.0f) {  // fully faded (or gone): nothing is drawn
            EXPECT_EQ(quads.size(), without.size());
            continue;
        }
        ASSERT_GT(quads.size(), without.size());
        // The toast's quads are those the HUD alone does not have; its plate is the largest.
        const Quad* toastPlate = nullptr;
        const auto area = [](const Quad& q) { return (q.max.x - q.min.x) * (q.max.y - q.min.y); };
        for (const Quad& q : quads) {
            // Exact comparison works because the same scene at the same screen size gives the same
            // numbers in each build; a HUD that changed with the clock would be mistaken for part
            // of the toast.
            const bool hud = std::any_of(without.begin(), without.end(), [&](const Quad& w) {
                return w.min == q.min && w.max == q.max && w.color == q.color && w.style == q.style;
            });
            if (!hud && (!toastPlate || area(q) > area(*toastPlate))) toastPlate = &q;
        }
        ASSERT_NE(toastPlate, nullptr);
        const Quad& plate = *toastPlate;
        EXPECT_NEAR(plate.color.w, c.plateAlpha, 0.01f);
        EXPECT_NEAR((plate.min.x + plate.max.x) * 0.5f, screen.x * 0.5f, 1.0f) << "centred";
        EXPECT_LT(plate.max.y, screen.y * 0.5f) << "in the lower half";
    }
}

}  // namespace
