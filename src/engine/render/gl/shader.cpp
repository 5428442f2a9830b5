/*
 * Builds a GL program from two sources when it is first used. The sources are read at
 * construction, and `Use` builds for as long as `program` is 0. A failed build throws before
 * storing anything, so the next `Use` tries again.
 */
#include "engine/render/gl/shader.h"

#include <GLES3/gl3.h>
#include <fmt/format.h>

#include "engine/assets/assets.h"
#include "engine/render/gl/gl_context.h"

namespace brambleton {
namespace {

void Attach(GLuint program, GLenum stage, const std::string& source, std::string_view file) {
    const char* text = source.c_str();
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);

    GLint compiled = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (!compiled) {
        char message[1024] = "";
        // The log belongs to the shader, so it is copied out before the shader is deleted.
        glGetShaderInfoLog(shader, sizeof message, nullptr, message);
        glDeleteShader(shader);
        throw std::runtime_error(fmt::format("The shader {} does not compile: {}", file, message));
    }
    glAttachShader(program, shader);
    glDeleteShader(shader);
}

}  // namespace

Shader::Shader(std::string_view fragmentName)
    : name(fragmentName),
      vertexSource(Assets::Read("shaders/batch.vert")),
      fragmentSource(Assets::Read(fmt::format("shaders/{}.frag", fragmentName))) {}

void Shader::Use() {
    if (!program) Build();
    glUseProgram(program);
}

int Shader::Uniform(const char* uniform) const {
    // GL answers -1 for a name the program does not use, and setting a uniform at -1 is silently
    // ignored.
    return glGetUniformLocation(program, uniform);
}

void Shader::Build() {
    GlContext::Require();
    const GLuint built = glCreateProgram();
    try {
        Attach(built, GL_VERTEX_SHADER, vertexSource, "batch.vert");
        Attach(built, GL_FRAGMENT_SHADER, fragmentSource, name + ".frag");
    } catch (...) {
        // Also releases a vertex stage that was already attached when the fragment stage failed.
        glDeleteProgram(built);
        throw;
    }
    glLinkProgram(built);
    // The stages were marked for deletion as they were attached; once detached, the driver frees their compiled form,
    // which the linked program no longer needs.
    GLuint stages[2];
    GLsizei attached = 0;
    glGetAttachedShaders(built, 2, &attached, stages);
    for (GLsizei stage = 0; stage < attached; ++stage) glDetachShader(built, stages[stage]);

    GLint linked = 0;
    glGetProgramiv(built, GL_LINK_STATUS, &linked);
    if (!linked) {
        glDeleteProgram(built);
        throw std::runtime_error(fmt::format("The shader {} does not link.", name));
    }
    // Stored only once linked, so a nonzero `program` can always be used.
    program = built;
}

}  // namespace brambleton
