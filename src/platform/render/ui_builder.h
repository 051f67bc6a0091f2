#pragma once
// Lays out the canvases of the loaded scenes into a UiBatch for a screen of a given size, with the
// same rectangles the event system hit-tests (RectTransform::screenRect), so what a finger touches
// is what it sees.
//
// Images draw their sprite's shape (or texture) in image colour x sprite colour, times the tint of
// a button, toggle or slider on the same object (normal, pressed or disabled look). A toggle's
// graphic shows only while it is on. A slider's fill runs from its start to the value and its handle
// sits at the value, whatever anchors their rectangles were given. Texts are laid out at their font
// size times the canvas scale, broken into lines to fit their rectangle. The platform's short
// messages (toasts) are laid out on their own, to go over everything (the ads too, as a phone's
// toasts do), fading in and out.
#include <functional>
#include <memory>

#include <glm/vec2.hpp>

#include "ui_batch.h"

namespace engine {

class Runtime;
class RectTransform;
struct Texture;
struct ScreenRect;

class UiBuilder {
public:
    using TextureResolver = std::function<GLuint(const std::shared_ptr<Texture>&)>;

    UiBuilder(const FontAtlas& font, TextureResolver textures) : mFont(font), mTextures(std::move(textures)) {}
    void build(Runtime& runtime, const glm::vec2& screenSize, UiBatch& out) const;
    void buildToasts(Runtime& runtime, const glm::vec2& screenSize, UiBatch& out) const;

private:
    const FontAtlas& mFont;
    TextureResolver mTextures;
};

}  // namespace engine
