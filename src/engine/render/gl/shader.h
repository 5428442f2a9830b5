#pragma once

#include <string>
#include <string_view>

namespace brambleton {

/// A GL program: shaders/batch.vert with one of the fragment shaders beside it. Lasts as long as the GL context.
class Shader {
public:
    /// Reads the sources, which needs no GL. Throws if one is missing.
    explicit Shader(std::string_view fragmentName);

    /// Compiles and links the program the first time: on a software driver that takes a while, so a program that a
    /// picture does not need waits until something draws with it. Throws with the compiler's message.
    void Use();

    /// Only after `Use`.
    int Uniform(const char* name) const;

private:
    void Build();

    std::string name;
    std::string vertexSource;
    std::string fragmentSource;
    unsigned program = 0;
};

}  // namespace brambleton
