#pragma once

#include "engine/system/pending.h"

namespace brambleton {

/// Which controls each player has shown that they know.
class ControlTipData {
public:
    ControlTipData() { Pending(); }
};

}  // namespace brambleton
