#include "shader_dialect.h"

namespace engine {

std::string shaderHeader(GlDialect dialect, bool fragmentStage) {
    if (dialect == GlDialect::Core33) return "#version 330 core\n";
    // ES has no default float precision in fragment shaders, none for shadow samplers, and samplers
    // default to low precision; all high, so both dialects draw the same pixels.
    std::string header = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
    if (fragmentStage) header += "precision highp sampler2D;\nprecision highp sampler2DShadow;\n";
    return header;
}

const char* dialectName(GlDialect dialect) { return dialect == GlDialect::Core33 ? "GL 3.3 core" : "GL ES 3.0"; }

}  // namespace engine
