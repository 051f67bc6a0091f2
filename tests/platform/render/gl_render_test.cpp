// The renderer on a real GL context without a display: SDL's offscreen video driver (EGL). Shaders
// are built in both dialects, so a shader that breaks the ES 3.0 rules fails here on Linux.
#include <algorithm>
#include <cstdlib>
#include <memory>

#include <gtest/gtest.h>

#include "platform/assets/assets.h"
#include "platform/graphics/material.h"
#include "platform/graphics/texture.h"
#include "platform/render/render_system.h"
#include "platform/render/screenshot.h"
#include "platform/runtime/runtime.h"
#include "platform/window/gl_window.h"
#include "platform/window/window_host.h"
#include "support/scene_harness.h"

namespace {

constexpr glm::ivec2 kSize{320, 180};

class GlRenderTest : public testing::TestWithParam<engine::GlDialect> {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        engine::GlWindowOptions options;
        options.size = kSize;
        options.dialect = GetParam();
        options.hidden = true;
        options.vsync = false;
        std::string error;
        if (!window.open(options, error)) GTEST_SKIP() << "no offscreen GL context here: " << error;
        if (window.dialect() != GetParam()) GTEST_SKIP() << "no " << engine::dialectName(GetParam()) << " context here";
        renderer = std::make_unique<engine::RenderSystem>(&harness.host().log());
        ASSERT_TRUE(renderer->init(window.dialect(), engine::findUiFont(FARMSIM_GAME_DATA), error)) << error;
    }
    void TearDown() override { renderer.reset(); }

    engine::RgbaImage draw(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            harness.frames(1);
            renderer->render(harness.runtime(), window.drawableSize(), 1.0f / 60.0f);
        }
        return engine::readFramebuffer(window.drawableSize().x, window.drawableSize().y);
    }
    static glm::ivec3 at(const engine::RgbaImage& image, float u, float v) {  // v from the top
        const int x = static_cast<int>(u * static_cast<float>(image.width - 1));
        const int y = static_cast<int>(v * static_cast<float>(image.height - 1));
        const std::uint8_t* p = &image.pixels[(static_cast<std::size_t>(y) * image.width + static_cast<std::size_t>(x)) * 4];
        return {p[0], p[1], p[2]};
    }

    testing_support::SceneHarness harness;
    engine::GlWindow window;
    std::unique_ptr<engine::RenderSystem> renderer;
};

// Full-screen images over no camera: a red bar half filled from the left, and a white disc a
// quarter filled clockwise from the top.
const char* kFills = R"({"objects": [{"name": "Canvas",
  "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
  "children": [
    {"name": "Bar", "components": [
      {"type": "RectTransform", "fields": {"anchorMin": [0, 0.5], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
      {"type": "Image", "fields": {"color": "#FF0000", "fillMethod": "horizontal", "fillAmount": 0.5}}]},
    {"name": "Gauge", "components": [
      {"type": "RectTransform", "fields": {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0], "sizeDelta": [500, 500]}},
      {"type": "Image", "fields": {"color": "#FFFFFF", "fillMethod": "radial", "fillAmount": 0.25}}]}]}]})";

TEST_P(GlRenderTest, FillsCutImagesAtTheirAmount) {
    harness.loadText(kFills);
    const engine::RgbaImage image = draw();
    EXPECT_EQ(at(image, 0.2f, 0.25f), glm::ivec3(255, 0, 0));  // the filled half of the bar
    EXPECT_NE(at(image, 0.8f, 0.25f), glm::ivec3(255, 0, 0));
    // The gauge is 500 x 500 reference units at the bottom centre, 83 px at this size: its
    // upper-right quarter is filled, the upper-left is not.
    const float cx = 0.5f, cy = 1.0f - 41.0f / 179.0f;
    EXPECT_EQ(at(image, cx + 0.05f, cy - 0.1f), glm::ivec3(255, 255, 255));
    EXPECT_NE(at(image, cx - 0.05f, cy - 0.1f), glm::ivec3(255, 255, 255));
    EXPECT_NE(at(image, cx + 0.05f, cy + 0.1f), glm::ivec3(255, 255, 255));
}

// A grey box seen from above one corner, under the default sun.
const char* kBox = R"({"objects": [
  {"name": "Camera", "position": [-3, 3, -3], "rotation": [35, 45, 0], "components": [{"type": "Camera"}]},
  {"name": "Sun", "rotation": [50, 30, 0], "components": [{"type": "Light"}]},
  {"name": "Box", "scale": [2, 2, 2], "components": [{"type": "MeshRenderer", "fields": {"color": "#B0B0B0"}}]}]})";

TEST_P(GlRenderTest, ALitBoxShowsFacesOfDifferentBrightnessAgainstTheSky) {
    harness.loadText(kBox);
    const engine::RgbaImage image = draw();
    const auto lum = [](glm::ivec3 c) { return 0.3f * c.x + 0.59f * c.y + 0.11f * c.z; };
    const glm::ivec3 sky = at(image, 0.5f, 0.02f);
    const glm::ivec3 top = at(image, 0.5f, 0.38f);
    const glm::ivec3 left = at(image, 0.42f, 0.62f);
    const glm::ivec3 right = at(image, 0.58f, 0.62f);
    EXPECT_GT(sky.z, sky.x);        // blue above
    EXPECT_NEAR(top.x, top.z, 40);  // grey box, not sky
    // Three faces, three shades: the lit top, and two sides the sun meets at different angles.
    EXPECT_GT(std::abs(lum(top) - lum(left)), 12.0f);
    EXPECT_GT(std::abs(lum(left) - lum(right)), 12.0f);
    EXPECT_EQ(renderer->stats().objects, 1u);
}

// Ground seen from straight above, and a box whose shadow falls on the middle of the picture.
const char* kShadowedGround = R"({"objects": [
  {"name": "Camera", "position": [0, 6, 0], "rotation": [90, 0, 0], "components": [{"type": "Camera"}]},
  {"name": "Sun", "rotation": [60, 0, 0], "components": [{"type": "Light"}]},
  {"name": "Ground", "scale": [4, 1, 4], "components": [{"type": "MeshRenderer", "fields": {"primitive": "plane", "castShadows": false}}]},
  {"name": "Box", "position": [0, 2, -1.15], "components": [{"type": "MeshRenderer"}]}]})";
const char* kOpenGround = R"({"objects": [
  {"name": "Camera", "position": [0, 6, 0], "rotation": [90, 0, 0], "components": [{"type": "Camera"}]},
  {"name": "Sun", "rotation": [60, 0, 0], "components": [{"type": "Light"}]},
  {"name": "Ground", "scale": [4, 1, 4], "components": [{"type": "MeshRenderer", "fields": {"primitive": "plane", "castShadows": false}}]}]})";

// A frame's lighting may sample the shadow map of the frame before; never one of another scene.
TEST_P(GlRenderTest, ShadowsAreThereFromTheFirstFrameAndGoWithTheirScene) {
    const auto lum = [](glm::ivec3 c) { return 0.3f * c.x + 0.59f * c.y + 0.11f * c.z; };
    harness.loadText(kOpenGround);
    const float lit = lum(at(draw(), 0.5f, 0.5f));
    harness.loadText(kShadowedGround);
    const float firstFrame = lum(at(draw(), 0.5f, 0.5f));
    const float later = lum(at(draw(2), 0.5f, 0.5f));
    EXPECT_LT(firstFrame, lit - 20.0f);
    EXPECT_NEAR(later, firstFrame, 2.0f);
    harness.loadText(kOpenGround);
    EXPECT_NEAR(lum(at(draw(), 0.5f, 0.5f)), lit, 2.0f);  // not the box's shadow, left in the map
}

// The same ground with a worked-soil track across the middle, under the box's shadow at the centre.
const char* kShadowedTrack = R"({"objects": [
  {"name": "Camera", "position": [0, 6, 0], "rotation": [90, 0, 0], "components": [{"type": "Camera"}]},
  {"name": "Sun", "rotation": [60, 0, 0], "components": [{"type": "Light"}]},
  {"name": "Ground", "scale": [4, 1, 4], "components": [{"type": "MeshRenderer", "fields": {"primitive": "plane", "castShadows": false}}]},
  {"name": "Box", "position": [0, 2, -1.15], "components": [{"type": "MeshRenderer"}]},
  {"name": "Track", "position": [-4, 0.05, 0], "components": [{"type": "TrailRenderer", "fields": {"time": 100, "width": 3, "endWidth": 3,
    "startColor": [0.42, 0.27, 0.15, 1], "endColor": [0.42, 0.27, 0.15, 1], "minVertexDistance": 0.2, "alignToGround": true}}]}]})";

TEST_P(GlRenderTest, ShadowsFallAcrossATrackLikeOnTheGroundUnderIt) {
    const auto lum = [](glm::ivec3 c) { return 0.3f * c.x + 0.59f * c.y + 0.11f * c.z; };
    harness.loadText(kShadowedTrack);
    engine::Transform& track = harness.object("Track").transform();
    for (float x = -4.0f; x <= 4.01f; x += 0.5f) {
        track.setPosition({x, 0.05f, 0.0f});
        draw();
    }
    const engine::RgbaImage image = draw();
    const glm::ivec3 shaded = at(image, 0.5f, 0.5f);
    const glm::ivec3 sunlit = at(image, 0.72f, 0.5f);  // on the track, 2.7 m to the side
    EXPECT_GT(shaded.x, shaded.z) << "the brown track, not the ground";
    EXPECT_GT(sunlit.x, sunlit.z);
    EXPECT_LT(lum(shaded), lum(sunlit) - 25.0f);
}

// A truck-sized box driving away from the camera at 15 m/s, its back in the sun: the back is lit
// evenly, frame after frame. Lit by a shadow map drawn where the box stood a frame before, it
// shaded itself.
const char* kMovingBox = R"({"objects": [
  {"name": "Camera", "position": [0, 1.6, -6], "rotation": [8, 0, 0], "components": [{"type": "Camera"}]},
  {"name": "Sun", "rotation": [40, 10, 0], "components": [{"type": "Light"}]},
  {"name": "Ground", "scale": [20, 1, 40], "components": [{"type": "MeshRenderer", "fields": {"primitive": "plane", "castShadows": false}}]},
  {"name": "Box", "position": [0, 1, 0], "scale": [2, 2, 3], "components": [{"type": "MeshRenderer", "fields": {"color": "#C89A5A"}}]}]})";

TEST_P(GlRenderTest, AMovingBoxIsNotShadedByItselfAFrameAgo) {
    const auto lum = [](glm::ivec3 c) { return 0.3f * c.x + 0.59f * c.y + 0.11f * c.z; };
    harness.loadText(kMovingBox);
    engine::Transform& box = harness.object("Box").transform();
    engine::Transform& camera = harness.object("Camera").transform();
    engine::RgbaImage image;
    for (int frame = 0; frame < 8; ++frame) {
        const float z = 0.25f * static_cast<float>(frame);
        box.setPosition({0.0f, 1.0f, z});
        camera.setPosition({0.0f, 1.6f, z - 6.0f});
        image = draw();
    }
    // The box's back fills the middle of the picture; a grid of points on it.
    float darkest = 255.0f, brightest = 0.0f;
    for (float u = 0.42f; u <= 0.58f; u += 0.04f) {
        for (float v = 0.45f; v <= 0.65f; v += 0.05f) {
            const float l = lum(at(image, u, v));
            darkest = std::min(darkest, l);
            brightest = std::max(brightest, l);
        }
    }
    EXPECT_GT(darkest, 120.0f) << "the back is in the sun";
    EXPECT_LT(brightest - darkest, 8.0f);
}

// A picture on a quad seen from its front reads left to right, as a billboard's poster must: red
// on its left half, blue on its right.
TEST_P(GlRenderTest, APictureOnAQuadIsNotMirrored) {
    auto picture = harness.host().assets().add<engine::Texture>("LeftRedRightBlue");
    picture->width = 2;
    picture->height = 1;
    picture->pixels = {255, 0, 0, 255, 0, 0, 255, 255};
    harness.host().assets().add<engine::Material>("Poster")->mainTexture = picture;
    harness.loadText(R"({"objects": [
      {"name": "Camera", "position": [0, 0, -2], "components": [{"type": "Camera"}]},
      {"name": "Sun", "rotation": [20, 0, 0], "components": [{"type": "Light", "fields": {"shadows": false}}]},
      {"name": "Board", "scale": [2, 1, 1], "components": [{"type": "MeshRenderer", "fields": {"primitive": "quad", "material": "Poster"}}]}]})");
    const engine::RgbaImage image = draw();
    const glm::ivec3 left = at(image, 0.4f, 0.5f);
    const glm::ivec3 right = at(image, 0.6f, 0.5f);
    EXPECT_GT(left.x, left.z);
    EXPECT_GT(right.z, right.x);
}

// Two pale yellow boxes with the sun behind them: the plain one's face toward the camera is in
// shade, the self-lit one's keeps its colour.
const char* kLensesInShade = R"({"objects": [
  {"name": "Camera", "position": [0, 1, -5], "components": [{"type": "Camera"}]},
  {"name": "Sun", "rotation": [40, 180, 0], "components": [{"type": "Light"}]},
  {"name": "Plain", "position": [-1, 1, 0], "components": [{"type": "MeshRenderer", "fields": {"color": "#FFF4B0"}}]},
  {"name": "Lens", "position": [1, 1, 0], "components": [{"type": "MeshRenderer", "fields": {"material": "SelfLit", "color": "#FFF4B0"}}]}]})";

TEST_P(GlRenderTest, ASelfLitMaterialKeepsItsColourFacingAwayFromTheSun) {
    harness.loadText(kLensesInShade);
    const engine::RgbaImage image = draw(2);
    const glm::ivec3 plain = at(image, 0.5f - 0.11f, 0.5f);
    const glm::ivec3 lens = at(image, 0.5f + 0.11f, 0.5f);
    EXPECT_LT(plain.x, 170) << "in shade, the sky's light alone";
    EXPECT_GT(lens.x, 225);
    EXPECT_GT(lens.y, 215);
    EXPECT_GT(lens.x - lens.z, 40) << "its own yellow, not washed to white";
}

// A red box in front of a larger blue one. The window has no depth buffer of its own, so the view
// must reach its depth test through the offscreen target with the edge filter off too.
const char* kBoxBeforeBox = R"({"objects": [
  {"name": "Camera", "position": [0, 0, -5], "components": [{"type": "Camera"}]},
  {"name": "Sun", "rotation": [30, 20, 0], "components": [{"type": "Light", "fields": {"shadows": false}}]},
  {"name": "Near", "components": [{"type": "MeshRenderer", "fields": {"color": "#FF0000"}}]},
  {"name": "Far", "position": [0, 0, 4], "scale": [6, 6, 1], "components": [{"type": "MeshRenderer", "fields": {"color": "#0000FF"}}]}]})";

TEST_P(GlRenderTest, TheNearerBoxHidesTheFartherWithAndWithoutTheEdgeFilter) {
    harness.loadText(kBoxBeforeBox);
    for (const bool edgeFilter : {true, false}) {
        renderer->setAntialiasing(1, edgeFilter);
        const engine::RgbaImage image = draw();
        const glm::ivec3 centre = at(image, 0.5f, 0.5f);
        const glm::ivec3 aside = at(image, 0.5f + 0.25f, 0.5f);
        EXPECT_GT(centre.x, centre.z) << "edge filter " << edgeFilter << ": the red box in front";
        EXPECT_GT(aside.z, aside.x) << "edge filter " << edgeFilter << ": the blue one around it";
    }
}

// A field of a thousand cells: instanced, it stays a handful of draw calls.
TEST_P(GlRenderTest, AThousandCellsDrawInFewCalls) {
    ASSERT_TRUE(harness.runtime().loadSceneNow("render_showcase"));
    draw(3);
    const engine::RenderStats& stats = renderer->stats();
    EXPECT_GT(stats.objects, 1000u);
    EXPECT_LT(stats.drawCalls, 50u);
    EXPECT_GT(stats.triangles, 12u * 1000u);
}

// The same scene drawn through an ES 3.0 context and a 3.3 core one gives the same picture, so
// what the desktop shows is what the Android port will.
TEST(GlDialectTest, BothDialectsDrawTheSamePixels) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::vector<engine::RgbaImage> pictures;
    for (const engine::GlDialect dialect : {engine::GlDialect::Es30, engine::GlDialect::Core33}) {
        testing_support::SceneHarness harness;
        ASSERT_TRUE(harness.runtime().loadSceneNow("render_showcase"));  // textures, text, blending
        engine::GlWindow window;
        engine::GlWindowOptions options;
        options.size = kSize;
        options.dialect = dialect;
        options.hidden = true;
        std::string error;
        if (!window.open(options, error) || window.dialect() != dialect) GTEST_SKIP() << "both dialects are needed";
        engine::RenderSystem renderer(&harness.host().log());
        ASSERT_TRUE(renderer.init(dialect, engine::findUiFont(FARMSIM_GAME_DATA), error)) << error;
        harness.frames(1);
        renderer.render(harness.runtime(), window.drawableSize(), 1.0f / 60.0f);
        pictures.push_back(engine::readFramebuffer(window.drawableSize().x, window.drawableSize().y));
    }
    ASSERT_EQ(pictures[0].pixels.size(), pictures[1].pixels.size());
    std::size_t differing = 0;
    for (std::size_t i = 0; i < pictures[0].pixels.size(); ++i) {
        differing += pictures[0].pixels[i] != pictures[1].pixels[i];
    }
    EXPECT_EQ(differing, 0u);
}

INSTANTIATE_TEST_SUITE_P(Dialects, GlRenderTest, testing::Values(engine::GlDialect::Es30, engine::GlDialect::Core33),
                         [](const testing::TestParamInfo<engine::GlDialect>& info) {
                             return info.param == engine::GlDialect::Es30 ? std::string("Es30") : std::string("Core33");
                         });

}  // namespace
