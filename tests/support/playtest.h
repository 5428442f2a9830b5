#pragma once

#include "game/platform/launch.h"
#include "support/engine_test.h"

namespace brambleton {

/// The real game, headless; see `EngineTest` for its clock, devices and screenshots. Until `Boot` or `StartIn`, a test
/// may put files into `DataFolder::Path()` and plug in pads.
class Playtest : public EngineTest {
protected:
    /// A file job that one frame asks for is finished at the start of the next. The modifiers start as their asset
    /// gives them, whatever an earlier test in the same process chose.
    explicit Playtest(uint64_t seed = 1);

    /// Starts the game as the program does, and runs its first frame.
    static void Boot(LaunchOptions options = {});

    /// Loads a scene without the boot, and runs its first frame.
    static void StartIn(const std::string& scene);

    /// Lets the file worker have its time meanwhile.
    [[nodiscard]] static bool WaitForScene(std::string_view scene);
};

}  // namespace brambleton
