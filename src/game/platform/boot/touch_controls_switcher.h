#pragma once

#include <string_view>

#include "engine/scene/objects/ref.h"

namespace brambleton {

/// Takes the on-screen controls away in the menus and while the tablet, the book or a scoreboard is open.
class TouchControlsSwitcher : public Tracked {
public:
    void Subscribe();
    void OnActiveSceneChange();

private:
    void OnTabletStateChanged(bool open);
    void OnScoreboardStateChange(bool open);

    bool scoreboardIsActive = false;
    bool tabletIsActive = false;  ///< The book counts as a tablet.
};

}  // namespace brambleton
