#pragma once

#include "engine/system/pending.h"

namespace brambleton {

/// Which controls each player has shown that they know.
class ControlTipData {
public:
    enum class KnowledgeType { SPRINT, ROTATE };

    ControlTipData() { Pending(); }

    static void ReceiveInput(int /*networkNumber*/, KnowledgeType) { Pending(); }
};

}  // namespace brambleton
