#include <unistd.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <vector>

#include "support/scene_test.h"

namespace brambleton {
namespace {

using FrameTest = SceneTest;

size_t ResidentBytes() {
    size_t pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

TEST_F(FrameTest, WhatIsFreedInPlayGoesBackToTheSystemWithinASecond) {
    // Blocks below the size that the allocator maps on its own, each with a small one kept after it, so that what is
    // freed lies among what lives on and never at the top of the heap, where the allocator would give it back itself.
    constexpr size_t BlockBytes = 64 * 1024, Blocks = 256;
    std::vector<std::unique_ptr<char[]>> freed, kept;
    for (size_t block = 0; block < Blocks; ++block) {
        freed.emplace_back(new char[BlockBytes]);
        std::fill_n(freed.back().get(), BlockBytes, 1);
        kept.emplace_back(new char[64]);
    }
    RunFrames();
    freed.clear();
    const size_t before = ResidentBytes();

    const auto start = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(1500)) RunFrames();
    EXPECT_GE(before - std::min(before, ResidentBytes()), Blocks * BlockBytes * 3 / 4);
}

}  // namespace
}  // namespace brambleton
