/*
 * Checks that GL can be stopped, lent to another thread and taken back. The context belongs to the
 * whole process, so whatever one test does to it the next one meets.
 */
#include "engine/render/gl/gl_context.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <stdexcept>
#include <thread>

#include "engine/render/gl/render_target.h"
#include "support/own_process.h"

namespace brambleton {
namespace {

// Linux keeps one entry in this folder for each thread of the process.
std::ptrdiff_t ThreadsOfThisProcess() {
    return std::distance(std::filesystem::directory_iterator("/proc/self/task"), {});
}

TEST(GlContextTest, StoppingEndsTheDriversThreads) {
    // Nothing may draw after GL has stopped, so the tests that follow in this process would have none.
    if (RanInAProcessOfItsOwn()) return;
    const std::ptrdiff_t before = ThreadsOfThisProcess();
    GlContext::Require();
    const std::ptrdiff_t running = ThreadsOfThisProcess();
    GlContext::Stop();
    EXPECT_EQ(ThreadsOfThisProcess(), before) << running << " threads while GL ran";
}

TEST(GlContextTest, WorkAsideDrawsOnAnotherThreadAndTheNextUseTakesGlBack) {
    GlContext::Require();
    const RenderTarget target({4, 4}, RenderTarget::Kind::Offscreen);
    std::thread::id drewOn;
    GlContext::RunAside([&] {
        drewOn = std::this_thread::get_id();
        target.Clear({1, 0, 0, 1});
    });
    // Making a target uses GL on this thread, which takes it back from the work aside. This has to
    // come before drewOn is read, since the other thread writes it.
    const RenderTarget taking({4, 4}, RenderTarget::Kind::Offscreen);
    EXPECT_NE(drewOn, std::this_thread::get_id());
    const Picture::Pixel pixel = target.Read().At(2, 2);
    EXPECT_EQ(std::tuple(pixel.r, pixel.g, pixel.b, pixel.a), std::tuple(255, 0, 0, 255));
}

TEST(GlContextTest, WhatWorkAsideThrowsComesOutOfTheNextUseOfGl) {
    GlContext::RunAside([] { throw std::runtime_error("The shader does not compile."); });
    EXPECT_THROW(GlContext::Require(), std::runtime_error);
    // The error comes out once, and GL can be used again after it.
    const RenderTarget target({4, 4}, RenderTarget::Kind::Offscreen);
    target.Clear({0, 0, 1, 1});
    EXPECT_EQ(target.Read().At(1, 1).b, 255);
}

}  // namespace
}  // namespace brambleton
