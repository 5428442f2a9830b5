#pragma once

#include "engine/system/pending.h"
#include "game/tablet/screens/tablet_screen.h"

namespace brambleton {

/// What is known of the level that was loaded from a snapshot.
class TabletLoadedLevelScreen : public TabletScreen {
public:
    bool CurrentlyInSnapshot() const {
        Pending();
        return false;
    }
};

}  // namespace brambleton
