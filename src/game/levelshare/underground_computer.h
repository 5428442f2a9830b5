#pragma once

#include "engine/system/pending.h"

namespace brambleton {

class SaveFileData;

/// The treehouse's browser of levels.
class UndergroundComputer {
public:
    static void ClearMissingLocalSnapshotCodeEntries(SaveFileData&) { Pending(); }
};

}  // namespace brambleton
