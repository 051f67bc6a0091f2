/*
 * Compiles two shader bodies, each behind its dialect header, links them into one GL program and
 * sets uniforms by name. build() comes first, then use() before any set(), because glUniform calls
 * act on the program in use. Locations are cached by name until the next successful build.
 */
#include "shader_program.h"

#include <vector>

#include <glm/gtc/type_ptr.hpp>

namespace engine {

namespace {

// Returns 0 on failure, which build() tests for, with the shader deleted and the driver's log in
// outError.
GLuint compileStage(GLenum stage, const std::string& source, std::string& outError) {
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one zero byte is kept, so an empty log still reads as a C string.
    std::vector<char> log(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    outError = std::string(stage == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log.data();
    glDeleteShader(shader);
    return 0;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
    if (mProgram) glDeleteProgram(mProgram);
}

bool ShaderProgram::build(GlDialect dialect, const std::string& vertexBody, const std::string& fragmentBody, std::string& outError) {
    const GLuint vs = compileStage(GL_VERTEX_SHADER, shaderHeader(dialect) + vertexBody, outError);
    if (!vs) return false;
    const GLuint fs = compileStage(GL_FRAGMENT_SHADER, shaderHeader(dialect) + fragmentBody, outError);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Deleting an attached shader only marks it: it lives until the program goes, so this serves
    // both link outcomes.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
        glGetProgramInfoLog(program, length, nullptr, log.data());
        outError = std::string("link: ") + log.data();
        glDeleteProgram(program);
        return false;
    }
    // Swapped only after a good link, so a failed rebuild leaves the old program usable. Its
    // locations mean nothing in the new one, hence the emptied cache.
    if (mProgram) glDeleteProgram(mProgram);
    mProgram = program;
    mLocations.clear();
    return true;
}

void ShaderProgram::use() const { glUseProgram(mProgram); }

// A missing uniform's -1 is cached too, so GL is not asked again for that name.
GLint ShaderProgram::location(const char* name) {
    const auto it = mLocations.find(name);
    if (it != mLocations.end()) return it->second;
    const GLint loc = glGetUniformLocation(mProgram, name);
    mLocations.emplace(name, loc);
    return loc;
}

void ShaderProgram::set(const char* name, const glm::mat4& m) { glUniformMatrix4fv(location(name), 1, GL_FALSE, glm::value_ptr(m)); }

}  // namespace engine
