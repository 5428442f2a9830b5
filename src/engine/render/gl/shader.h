#pragma once

#include <string_view>

namespace brambleton {

/// A GL program: shaders/batch.vert with one of the fragment shaders beside it. Lasts as long as the GL context.
class Shader {
public:
    /// Throws with the compiler's message.
    explicit Shader(std::string_view fragmentName);

    void Use() const;
    int Uniform(const char* name) const;

private:
    unsigned program;
};

}  // namespace brambleton
