/*
 * Scrolls one list from two kinds of input. Direct cursor scrolling goes straight to
 * settingsScroller, while the two rotate actions share ScrollByWheel, which acts only when the
 * cursor's last rotation came from the mouse wheel.
 */
#include "game/tablet/screens/tablet_in_game_mods_screen.h"

#include "game/core/rules/modifiers/modifiers.h"
#include "game/cursors/pick_cursor.h"
#include "game/tablet/widgets/tablet_simple_scroll.h"

namespace brambleton {

REGISTER_COMPONENT(TabletInGameModsScreen);

void TabletInGameModsScreen::Describe(Fields& fields) {
    TabletScreen::Describe(fields);
    fields.Required("settingsScroller", settingsScroller);
}

void TabletInGameModsScreen::OnCursorScroll(Vec2 amount) {
    settingsScroller->ApplyScrolling(amount.y);
}

// Returns false without scrolling for a null cursor or a rotation that was not the wheel. Rotating
// left asks for the top: unmirrored, true != false picks minus; mirrored, true != true is false
// and picks plus.
bool TabletInGameModsScreen::ScrollByWheel(PickCursor* cursor, bool towardsTop) {
    if (!cursor || !cursor->LastRotateWasMouseWheel()) return false;
    if (towardsTop != Modifiers::GetInstance().CameraFlippedOnX()) {
        settingsScroller->OnClickScrollMinus(cursor);
    } else {
        settingsScroller->OnClickScrollPlus(cursor);
    }
    return true;
}

bool TabletInGameModsScreen::OnRotateLeft(PickCursor* cursor) {
    return ScrollByWheel(cursor, true);
}

bool TabletInGameModsScreen::OnRotateRight(PickCursor* cursor) {
    return ScrollByWheel(cursor, false);
}

}  // namespace brambleton
