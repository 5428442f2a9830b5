#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "engine/assets/template.h"
#include "engine/scene/objects/component.h"
#include "engine/scene/scene.h"

namespace brambleton {

/// An empty scene and a virtual clock. Content under tests/assets can be used beside the game's.
class SceneTest : public testing::Test {
protected:
    ~SceneTest() override;

    /// At 60 frames a second each frame has exactly one physics step.
    static void RunFrames(int count = 1, double framesPerSecond = 60);
    static void RunSeconds(double seconds, double framesPerSecond = 60);

    /// Instantiates an `<object>` written in the test.
    static Ref<Object> Spawn(std::string_view xml, const Placement& placement = {});
};

}  // namespace brambleton
