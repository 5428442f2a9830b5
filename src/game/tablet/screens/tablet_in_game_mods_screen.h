#pragma once

#include "game/tablet/screens/tablet_screen.h"

namespace brambleton {

class TabletSimpleScroll;

/// The modifiers in force, shown during a match. The tablet moves the rule book's list of modifiers into it; the
/// screen only scrolls it, the mouse wheel the other way while the level is mirrored left to right.
class TabletInGameModsScreen : public TabletScreen {
public:
    void Describe(Fields& fields) override;

    bool OnRotateLeft(PickCursor* cursor) override;
    bool OnRotateRight(PickCursor* cursor) override;
    void OnCursorScroll(Vec2 amount) override;

private:
    bool ScrollByWheel(PickCursor* cursor, bool towardsTop);

    Ref<TabletSimpleScroll> settingsScroller;
};

}  // namespace brambleton
