/*
 * Measures on the heap how much the shader compiler gives back once the plain programs are
 * readied, and that another program can still be built afterwards.
 */
#include "engine/render/gl/shader.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include "engine/render/gl/gl_context.h"
#include "engine/render/gl/render_target.h"
#include "engine/render/gl/triangle_stream.h"

namespace brambleton {
namespace {

TEST(ShaderTest, ReadiedProgramsLetTheCompilerGiveBackWhatItHeldAndOneBuiltLaterStillBuilds) {
    GlContext::Require();
    const RenderTarget target({24, 24}, RenderTarget::Kind::Offscreen);
    target.Bind();
    Shader("lens").Use();
    const size_t compiled = mallinfo2().uordblks;
    TriangleStream::Instance().WarmUp(TriangleStream::Kinds::Plain);
    constexpr size_t Least = 2 << 20;
    // At least 2 MiB must be returned. The minimum turns growth into 0 instead of a huge unsigned
    // number.
    EXPECT_GE(compiled - std::min(compiled, mallinfo2().uordblks), Least);
    EXPECT_NO_THROW(Shader("shifted_sprite").Use());
}

}  // namespace
}  // namespace brambleton
