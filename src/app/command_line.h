#pragma once

#include <optional>

#include "engine/engine.h"
#include "game/platform/launch.h"

namespace brambleton {

struct CommandLine {
    /// Prints the help, the version or the mistake, if that is what the arguments come to.
    static CommandLine Parse(int count, char** arguments);

    EngineOptions engine;
    LaunchOptions launch;

    /// Set when there is nothing to play.
    std::optional<int> exitCode;
};

}  // namespace brambleton
