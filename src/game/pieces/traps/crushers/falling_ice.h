#pragma once

#include "game/pieces/active_block.h"

namespace brambleton {

/// A block of ice that drops from the ceiling when someone runs under it. An unlock box lets it pass.
class FallingIce : public ActiveBlock {};

}  // namespace brambleton
