#pragma once
// A linked GL program built from dialect-free sources (see shader_dialect.h), with its uniform
// locations looked up once.
#include <string>
#include <unordered_map>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "gl.h"
#include "shader_dialect.h"

namespace engine {

class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Compiles and links; on failure returns false and `outError` holds the driver's log.
    bool build(GlDialect dialect, const std::string& vertexBody, const std::string& fragmentBody, std::string& outError);
    bool valid() const { return mProgram != 0; }
    void use() const;

    // -1 when the program has no such active uniform (setting it is then a no-op, as in GL).
    GLint location(const char* name);
    void set(const char* name, int value) { glUniform1i(location(name), value); }
    void set(const char* name, float value) { glUniform1f(location(name), value); }
    void set(const char* name, const glm::vec2& v) { glUniform2f(location(name), v.x, v.y); }
    void set(const char* name, const glm::vec3& v) { glUniform3f(location(name), v.x, v.y, v.z); }
    void set(const char* name, const glm::vec4& v) { glUniform4f(location(name), v.x, v.y, v.z, v.w); }
    void set(const char* name, const glm::mat4& m);

private:
    GLuint mProgram = 0;
    std::unordered_map<std::string, GLint> mLocations;
};

}  // namespace engine
