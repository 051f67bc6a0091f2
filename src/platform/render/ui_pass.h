#pragma once
// Draws a UiBatch over the 3D view: blended, no depth, in pixels with the origin at the bottom-left.
// Procedural shapes are cut out in the shader with a one-pixel soft edge; fills discard what lies
// beyond the fill amount; glyphs take their coverage from the font atlas. Each kind of quad has a
// program of its own (UiProgram), built from one source.
#include <string>

#include "font_atlas.h"
#include "render_stats.h"
#include "shader_program.h"
#include "ui_batch.h"

namespace engine {

class UiPass {
public:
    ~UiPass();
    bool init(GlDialect dialect, std::string& outError);
    // Uploads the font's atlas (once, or again after the font changed).
    void setFont(const FontAtlas& font);
    // Frees the GPU copy of the font atlas (low memory); false until setFont uploads it again.
    void releaseFont();
    bool hasFont() const { return mFontTexture != 0; }
    void draw(const UiBatch& batch, const glm::ivec2& viewport, RenderStats& stats);

private:
    ShaderProgram mPrograms[kUiProgramCount];
    GLuint mVao = 0;
    GLuint mBuffer = 0;
    GLuint mFontTexture = 0;
    GLuint mWhite = 0;
};

}  // namespace engine
