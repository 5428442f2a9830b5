/*
 * Ties settings pages to the tablet's shared rule dialog: back is used up while that dialog is up
 * and otherwise goes to the base, and on closing, the dialog's type picks the line to refresh.
 */
#include "game/tablet/screens/tablet_settings_screen.h"

#include "game/tablet/overlays/tablet_modal_overlay.h"
#include "game/tablet/tablet.h"

namespace brambleton {

bool TabletSettingsScreen::OnPressBack(PickCursor* cursor) {
    const Ref<TabletModalOverlay> overlay = tablet ? tablet->modalOverlay : nullptr;
    if (overlay && (overlay->IsOpen() || overlay->IsOpening())) {
        overlay->OnCancel();
        return true;
    }
    return TabletScreen::OnPressBack(cursor);
}

void TabletSettingsScreen::OnModalOverlayClosed() {
    TabletScreen::OnModalOverlayClosed();
    if (tablet && tablet->modalOverlay) UpdateButtonValue(tablet->modalOverlay->CurrentOverlayType());
}

}  // namespace brambleton
