#include "shader_dialect.h"

namespace engine {

std::string shaderHeader(GlDialect dialect) {
    if (dialect == GlDialect::Core33) return "#version 330 core\n";
    // ES has no default float precision in fragment shaders, none for shadow samplers (which the
    // vertex stage reads too, lighting crop tufts), and samplers default to low precision; all
    // high, so both dialects draw the same pixels.
    return "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2D;\n"
           "precision highp sampler2DShadow;\n";
}

const char* dialectName(GlDialect dialect) { return dialect == GlDialect::Core33 ? "GL 3.3 core" : "GL ES 3.0"; }

}  // namespace engine
