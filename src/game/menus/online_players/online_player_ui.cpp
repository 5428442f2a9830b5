/*
 * Keeps one row in step with one lobby player and passes on what its buttons ask for. Setup ties
 * the row to the player and the system and starts the listening; from then on network messages
 * bring connection quality and kick votes, while the name and the mute text are read afresh in
 * OnLateUpdate. Kicks and reports go to the system, which asks or shows a dialog, whereas muting
 * changes the player directly.
 */
#include "game/menus/online_players/online_player_ui.h"

#include "engine/assets/localization.h"
#include "engine/ui/label.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/network_events.h"
#include "game/cursors/pick_cursor.h"
#include "game/menus/buttons/pickable_online_setting_button.h"
#include "game/menus/online_players/connection_displays.h"
#include "game/menus/online_players/online_player_ui_system.h"
#include "game/net/lobby_manager.h"
#include "game/net/messages/session_messages.h"
#include "game/net/players/lobby_player.h"

namespace brambleton {

REGISTER_COMPONENT(OnlinePlayerUI);

void OnlinePlayerUI::Describe(Fields& fields) {
    fields.Required("PlayerName", PlayerName);
    fields.Required("MuteButton", MuteButton);
    fields.Required("KickButton", KickButton);
    fields.Required("ReportButton", ReportButton);
    fields.Required("ConnectionBars", ConnectionBars);
    fields.Required("KickCountText", KickCountText);
    fields.Operation<&OnlinePlayerUI::KickPlayer>("KickPlayer");
    fields.Operation<&OnlinePlayerUI::ToggleMutePlayer>("ToggleMutePlayer");
    fields.Operation<&OnlinePlayerUI::ShowReportDialogForPlayer>("ShowReportDialogForPlayer");
}

void OnlinePlayerUI::Setup(LobbyPlayer& player, OnlinePlayerUISystem& system) {
    lobbyPlayer = &player;
    systemController = &system;
    MuteButton->GetObject().SetActive(!player.IsLocalPlayer());
    KickButton->GetObject().SetActive(!player.IsLocalPlayer());
    ReportButton->GetObject().SetActive(!player.IsLocalPlayer() && system.CanReport());
    // The search includes inactive objects because the buttons just switched off for a local
    // player need their links too.
    for (const Ref<PickableOnlineSettingButton>& button :
         FindAllInChildren<PickableOnlineSettingButton>(Inactive::Include)) {
        button->relatedOnlinePlayerUI = this;
        button->relatedOnlinePlayerUISystem = &system;
    }
    GameEventManager::ChangeListener<NetworkMessageReceivedEvent>(this, true);
}

void OnlinePlayerUI::handleEvent(const GameEvent& event) {
    if (!lobbyPlayer) return;
    if (auto* report = MessageIn<MsgConnectionQuality>(event);
        report && report->NetworkPlayerNumber == lobbyPlayer->networkNumber) {
        ConnectionBars->Quality = report->Quality;
    } else if (auto* count = MessageIn<MsgUpdateVoteKickCounts>(event);
               count && count->networkNumber == lobbyPlayer->networkNumber) {
        // The player in question is left out of the total: with 4 rows, 2 votes are shown as
        // (2/3).
        SetVoteKickCount(count->votes, systemController->GetNumOnlinePlayerUIs() - 1);
    }
}

void OnlinePlayerUI::OnLateUpdate() {
    if (!lobbyPlayer) return;
    PlayerName->buttonText->SetText(lobbyPlayer->playerName);
    PlayerName->deactivatedInBook = lobbyPlayer->platform != LobbyPlayer::LocalMachinePlatform;
    MuteButton->buttonText->SetText(Localization::Translate(lobbyPlayer->Muted ? "Network/Unmute" : "Network/Mute"));
}

void OnlinePlayerUI::SetVoteKickCount(int amount, int n) {
    kickCount = amount;
    // Blank without votes, or when fewer than two could vote: with 2 rows n is 1, so even one vote
    // shows nothing.
    KickCountText->SetText(n >= 2 && amount >= 1 ? fmt::format("({}/{})", amount, n) : "");
}

void OnlinePlayerUI::KickPlayer() {
    systemController->GetReadyToConfirmKick(*lobbyPlayer);
}

void OnlinePlayerUI::ToggleMutePlayer() {
    // OnLateUpdate turns the flag into the button's text, so nothing is refreshed here.
    lobbyPlayer->Muted = !lobbyPlayer->Muted;
}

void OnlinePlayerUI::ShowReportDialogForPlayer(PickCursor& reporter) {
    // The cursor that pressed the button decides who reports, since one machine can seat several
    // players.
    systemController->DisplayReportDialog(*LobbyManager::instance()->GetLobbyPlayer(reporter.networkNumber),
                                          *lobbyPlayer);
}

}  // namespace brambleton
