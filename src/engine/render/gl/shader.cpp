#include "engine/render/gl/shader.h"

#include <GLES3/gl3.h>
#include <fmt/format.h>

#include "engine/assets/assets.h"
#include "engine/render/gl/gl_context.h"

namespace brambleton {
namespace {

void Attach(GLuint program, GLenum stage, const std::string& file) {
    const std::string source = Assets::Read("shaders/" + file);
    const char* text = source.c_str();
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);

    GLint compiled = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (!compiled) {
        char message[1024] = "";
        glGetShaderInfoLog(shader, sizeof message, nullptr, message);
        throw std::runtime_error(fmt::format("The shader {} does not compile: {}", file, message));
    }
    glAttachShader(program, shader);
    glDeleteShader(shader);
}

}  // namespace

Shader::Shader(std::string_view fragmentName) {
    GlContext::Require();
    program = glCreateProgram();
    Attach(program, GL_VERTEX_SHADER, "batch.vert");
    Attach(program, GL_FRAGMENT_SHADER, fmt::format("{}.frag", fragmentName));
    glLinkProgram(program);

    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) throw std::runtime_error(fmt::format("The shader {} does not link.", fragmentName));
}

void Shader::Use() const {
    glUseProgram(program);
}

int Shader::Uniform(const char* name) const {
    return glGetUniformLocation(program, name);
}

}  // namespace brambleton
