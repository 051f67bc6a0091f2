#pragma once
// Shaders are written once, in the part of GLSL that "#version 330 core" and "#version 300 es"
// share; the header that names the dialect is put in front at run time, so the Android port runs
// the same sources.
#include <string>

namespace engine {

enum class GlDialect { Core33, Es30 };

// The version line (and, for ES, the default precisions) for either shader stage.
std::string shaderHeader(GlDialect dialect);
const char* dialectName(GlDialect dialect);

}  // namespace engine
