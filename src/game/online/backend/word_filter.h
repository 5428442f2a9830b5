#pragma once

#include "engine/system/pending.h"

namespace brambleton {

/// The platform's filter for what players write.
class WordFilter {
public:
    static constexpr bool PlatformHasWordFilter = false;

    static void ProcessBatchedWordFilterQueue() { Pending(); }
};

}  // namespace brambleton
