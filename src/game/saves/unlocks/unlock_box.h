#pragma once

#include "engine/system/pending.h"
#include "game/pieces/active_block.h"

namespace brambleton {

class UnLockInfo;

/// The present that holds an unlock.
class UnLockBox : public ActiveBlock {
public:
    void SetupUnlockTextAndImage(UnLockInfo&) { Pending(); }
    void removeCameraTarget() { Pending(); }
};

}  // namespace brambleton
