#pragma once

#include "engine/system/pending.h"
#include "game/pieces/active_block.h"

namespace brambleton {

struct MsgPunchingBlockTriggered;

/// Punches whoever comes near.
class PunchingBlock : public ActiveBlock {
public:
    void ProcessTriggerMessage(const MsgPunchingBlockTriggered&) { Pending(); }
};

}  // namespace brambleton
