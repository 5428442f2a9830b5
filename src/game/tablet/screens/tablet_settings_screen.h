#pragma once

#include "game/core/events/game_event.h"
#include "game/tablet/screens/tablet_screen.h"

namespace brambleton {

/// A screen of settings lines whose values the tablet's rule dialog edits. Back first cancels a dialog that is open or
/// opening, and the line that a closed dialog edited shows its new value.
class TabletSettingsScreen : public TabletScreen, public IGameEventListener {
public:
    virtual void UpdateButtonValue(TabletRule rule) = 0;
    virtual void UpdateAllSettingsButtons() = 0;

    bool OnPressBack(PickCursor* cursor) override;
    void OnModalOverlayClosed() override;
};

}  // namespace brambleton
