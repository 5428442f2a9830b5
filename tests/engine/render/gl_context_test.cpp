#include "engine/render/gl/gl_context.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>

namespace brambleton {
namespace {

std::ptrdiff_t ThreadsOfThisProcess() {
    return std::distance(std::filesystem::directory_iterator("/proc/self/task"), {});
}

TEST(GlContextTest, StoppingEndsTheDriversThreads) {
    const std::ptrdiff_t before = ThreadsOfThisProcess();
    GlContext::Require();
    const std::ptrdiff_t running = ThreadsOfThisProcess();
    GlContext::Stop();
    EXPECT_EQ(ThreadsOfThisProcess(), before) << running << " threads while GL ran";
}

}  // namespace
}  // namespace brambleton
