#pragma once

#include "engine/scene/component.h"
#include "engine/system/pending.h"

namespace brambleton {

class SaveFileData;

/// The treehouse's browser of levels.
class UndergroundComputer : public Component {
public:
    static void ClearMissingLocalSnapshotCodeEntries(SaveFileData&) { Pending(); }

    bool IsInSubmenu() const {
        Pending();
        return false;
    }
    void BackOutOfSubmenu(bool) { Pending(); }
};

}  // namespace brambleton
