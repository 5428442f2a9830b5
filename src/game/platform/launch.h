#pragma once

#include "game/core/state/launch_options.h"

namespace brambleton {

/// Starts the game on a running engine, by loading the scene "Boot". Throws if that scene is broken.
void Launch(LaunchOptions options);

}  // namespace brambleton
