#pragma once

#include "engine/system/pending.h"
#include "game/pieces/active_block.h"

namespace brambleton {

/// Fires projectiles at a steady rate.
class ProjectileLauncher : public ActiveBlock {
public:
    void Act(float) override { Pending(); }
};

}  // namespace brambleton
