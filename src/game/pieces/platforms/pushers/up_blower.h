#pragma once

#include "game/pieces/active_block.h"

namespace brambleton {

/// A fan that blows along its axis. Its wind lies in `BlowerPusher` regions among its children; casts look for this
/// type among a collider's parents to know that they have reached the fan itself.
class UpBlower : public ActiveBlock {};

}  // namespace brambleton
