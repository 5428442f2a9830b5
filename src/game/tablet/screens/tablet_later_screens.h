#pragma once

#include <functional>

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

/// The online button of the main menu home, with its spinner and ban notice.
class TabletMainMenuOnlineIndicator : public Component {
public:
    /// Runs the main user's online checks, and answers whether they passed.
    void OnClickPlayOnlineButton(std::function<void(bool)> onChecked) {
        Pending();
        onChecked(false);
    }

    /// While set, the indicator leaves its button alone.
    void SetRechecking(bool) { Pending(); }
    void SetButtonState(bool /*spinnerOn*/, bool /*buttonOn*/) { Pending(); }
};

}  // namespace brambleton
