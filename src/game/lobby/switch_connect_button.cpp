/*
 * Switches a connect button between rest and working, and starts the online permission check when
 * it is pressed. The tablet and book forms are both optional, so each is tested before use, while
 * the spinner is required and is used directly.
 */
#include "game/lobby/switch_connect_button.h"

#include "engine/system/log.h"
#include "game/cursors/pick_cursor.h"
#include "game/menus/buttons/pickable_button.h"
#include "game/tablet/screens/tablet_main_menu_online_indicator.h"
#include "game/tablet/widgets/tablet_button.h"

namespace brambleton {

REGISTER_COMPONENT(SwitchConnectButton);

void SwitchConnectButton::Describe(Fields& fields) {
    fields.Required("Spinner", Spinner);
    fields.Optional("tabletButton", tabletButton);
    fields.Optional("pickableButton", pickableButton);
    fields.Operation<&SwitchConnectButton::TryConnect>("TryConnect");
}

void SwitchConnectButton::OnStart() {
    // Puts spinner and buttons at rest, whatever state the scene gave them.
    setWorking(false);
}

void SwitchConnectButton::setWorking(bool working) {
    Spinner->SetActive(working);
    if (tabletButton) tabletButton->SetDisabled(working);
    if (pickableButton) pickableButton->deactivatedInBook = working;
}

void SwitchConnectButton::Show(bool show) {
    if (tabletButton) tabletButton->GetObject().SetActive(show);
    if (pickableButton) pickableButton->GetObject().SetActive(show);
}

void SwitchConnectButton::TryConnect(PickCursor*) {
    Log::Info("Connect button clicked");
    setWorking(true);
    // The result is only logged, and none of the callbacks touches the spinner or the buttons, so
    // a failed check leaves them working too.
    TabletMainMenuOnlineIndicator::EnsureMainUserOnlinePermissionsValid(
        [](bool passed) { Log::Info("MainUserOnlinePermissionsValid: {}", passed ? "True" : "False"); }, [] {},
        [](bool) {}, *this, true);
}

}  // namespace brambleton
