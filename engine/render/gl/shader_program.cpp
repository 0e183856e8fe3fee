/*
 * Compiles two GLSL sources and links them into one GL program, which the object owns until it is
 * destroyed. Both stages are compiled before either result is checked, so one construction can log
 * errors from each. Linking is tried only when both compile, and a failure at any step leaves the
 * id at 0. Construction and destruction need a current GL context.
 */
#include "engine/render/gl/shader_program.h"

#include <string>

#include "engine/core/log.h"

namespace engine {
namespace {
GLuint Compile(std::string_view name, GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    char message[1024] = {};
    glGetShaderInfoLog(shader, sizeof message, nullptr, message);
    Log::Error("Shader " + std::string(name) + " does not compile: " + message);
    glDeleteShader(shader);
    return 0;
}
}  // namespace

ShaderProgram::ShaderProgram(std::string_view name, const char* vertex, const char* fragment) {
    GLuint vs = Compile(name, GL_VERTEX_SHADER, vertex);
    GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragment);
    if (vs && fs) {
        id_ = glCreateProgram();
        glAttachShader(id_, vs);
        glAttachShader(id_, fs);
        glLinkProgram(id_);
        GLint ok = 0;
        glGetProgramiv(id_, GL_LINK_STATUS, &ok);
        if (!ok) {
            char message[1024] = {};
            glGetProgramInfoLog(id_, sizeof message, nullptr, message);
            Log::Error("Shader " + std::string(name) + " does not link: " + message);
            glDeleteProgram(id_);
            id_ = 0;
        }
    }
    // A shader still attached to a live program is only marked here, and GL frees it together with
    // the program.
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
}

ShaderProgram::~ShaderProgram() {
    if (id_) glDeleteProgram(id_);
}

}  // namespace engine
