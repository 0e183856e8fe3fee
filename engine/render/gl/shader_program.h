#pragma once
#include <string_view>

#include "engine/render/gl/gl_api.h"

namespace engine {

// A linked vertex and fragment shader pair; invalid (id 0) after a compile or
// link error, which is logged with the driver's message.
class ShaderProgram {
public:
    ShaderProgram(std::string_view name, const char* vertex, const char* fragment);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    bool valid() const { return id_ != 0; }
    GLuint id() const { return id_; }
    GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }

private:
    GLuint id_ = 0;
};

}  // namespace engine
