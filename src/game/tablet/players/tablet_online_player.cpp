/*
 * Shows one online player as a row in the tablet's player list, with buttons to mute, report and
 * kick. Initialize binds the row to a player and shows a connecting message; the row becomes ready
 * once the player has been initialized and has a local number. These can arrive in separate steps,
 * so OnUpdate polls for what is still missing and keeps the report button in line with the
 * session's record. Kicks and reports are handed to the parent screen, while muting is done here.
 */
#include "game/tablet/players/tablet_online_player.h"

#include "engine/ui/label.h"
#include "game/character/art/name_tag.h"
#include "game/cursors/pick_cursor.h"
#include "game/levelshare/reports/user_reports.h"
#include "game/net/lobby_manager.h"
#include "game/net/players/lobby_player.h"
#include "game/net/players/network_player_tracker.h"
#include "game/tablet/players/tablet_online_players_screen.h"
#include "game/tablet/widgets/tablet_button.h"
#include "game/tablet/widgets/tablet_simple_scroll.h"
#include "game/tablet/widgets/tablet_text_label.h"

namespace brambleton {
namespace {

/// From this many players on, a level is left by vote rather than by the host alone.
constexpr int PlayersForAVote = 3;

}  // namespace

REGISTER_COMPONENT(TabletOnlinePlayer);

// The two icons are optional and are tested before use; the other references are required and used
// directly.
void TabletOnlinePlayer::Describe(Fields& fields) {
    fields.Required("connectionQualityBars", connectionQualityBars);
    fields.Required("playerNameText", playerNameText);
    fields.Optional("BRTNetIcon", BRTNetIcon);
    fields.Optional("PSNVerifiedIcon", PSNVerifiedIcon);
    fields.Required("reportButton", reportButton);
    fields.Required("muteButton", muteButton);
    fields.Required("voteKickButton", voteKickButton);
    fields.Required("playerNameButton", playerNameButton);
    fields.Required("muteButtonLabel", muteButtonLabel);
    fields.Required("kickButtonLabel", kickButtonLabel);
    fields.Required("voteKickCountText", voteKickCountText);
    fields.Required("hostIndicatorText", hostIndicatorText);
    fields.Required("secondaryPlayerSpacer", secondaryPlayerSpacer);
    fields.Required("mainContainer", mainContainer);
    fields.Required("connectingMessageContainer", connectingMessageContainer);
    fields.Operation<&TabletOnlinePlayer::OnClickReport>("OnClickReport");
    fields.Operation<&TabletOnlinePlayer::OnClickMute>("OnClickMute");
    fields.Operation<&TabletOnlinePlayer::OnClickKick>("OnClickKick");
    fields.Operation<&TabletOnlinePlayer::OnClickPlayerName>("OnClickPlayerName");
}

// Binds the row to a player and clears what an earlier one left behind, since a row can be used
// again. The buttons stay disabled until OnPlayerInitialized knows whom they would act on.
void TabletOnlinePlayer::Initialize(LobbyPlayer& player) {
    lobbyPlayer = &player;
    networkNumber = player.networkNumber;
    playerNameButton->SetInteractable(false);
    playerNameText->color = player.PlayerColor;
    playerNameText->SetText("");
    shownName.clear();
    kickCount = 0;
    waitingForLocalNumber = false;
    playerInitialized = false;

    if (BRTNetIcon) BRTNetIcon->SetActive(false);
    if (PSNVerifiedIcon) PSNVerifiedIcon->SetActive(false);
    reportButton->SetDisabled(true);
    muteButton->SetDisabled(true);
    voteKickButton->SetDisabled(true);
    kickButtonLabel->SetTerm("Network/Kick");
    muteButtonLabel->SetTerm(player.Muted ? "Network/Unmute" : "Network/Mute");
    voteKickCountText->GetObject().SetActive(false);
    hostIndicatorText->GetObject().SetActive(false);
    secondaryPlayerSpacer->SetActive(false);
    mainContainer->SetActive(false);
    connectingMessageContainer->SetActive(true);

    player.RunAfterInitialized([self = Ref<TabletOnlinePlayer>(this), player = Ref<LobbyPlayer>(&player)] {
        // The row may have gone to another player since it asked.
        if (self && player && self->lobbyPlayer == player) self->OnPlayerInitialized();
    });
}

// Fills in what depends on the player's data. The row leaves its connecting state here only if the
// local number is known; with 0 it stays hidden and OnUpdate finishes the work later.
void TabletOnlinePlayer::OnPlayerInitialized() {
    playerInitialized = true;
    ShowName();
    UpdateIcons();
    const LobbyPlayer& player = *lobbyPlayer;
    reportButton->SetDisabled(!MayReport());
    muteButton->SetDisabled(player.IsLocalPlayer());
    hostIndicatorText->GetObject().SetActive(player.IsHost);
    waitingForLocalNumber = player.localNumber == 0;
    // The spacer marks a further player on the same machine: local number 2 shows it and 1 does
    // not.
    secondaryPlayerSpacer->SetActive(!waitingForLocalNumber && player.localNumber > 1);
    RefreshKickButton();
    if (!waitingForLocalNumber) ShowReady();
}

void TabletOnlinePlayer::OnUpdate() {
    if (!lobbyPlayer) return;
    const LobbyPlayer& player = *lobbyPlayer;
    // Fills in a name that arrived after the row was set up; once a name is shown, this no longer
    // changes it.
    if (shownName.empty() && player.playerName != shownName) ShowName();
    // Follows the record both ways: a report that the back end never took may be sent again.
    if (playerInitialized && reportButton->Disabled() == MayReport()) reportButton->SetDisabled(!MayReport());
    UpdateIcons();
    // The local number has arrived, so the steps that OnPlayerInitialized had to put off are done
    // now. The flag is cleared first because RefreshKickButton hides the button while it is set.
    if (waitingForLocalNumber && player.localNumber != 0) {
        waitingForLocalNumber = false;
        ShowReady();
        secondaryPlayerSpacer->SetActive(player.localNumber > 1);
        RefreshKickButton();
        // The row has just changed from connecting to ready, so the screen is told that its slots
        // need another look.
        if (TabletOnlinePlayersScreen* screen = Screen()) screen->MarkSlotsDirty();
    }
}

void TabletOnlinePlayer::ShowName() {
    shownName = lobbyPlayer->playerName;
    playerNameText->SetText(shownName);
}

void TabletOnlinePlayer::UpdateIcons() {
    NameTag::UpdateIcons(lobbyPlayer.Get(), BRTNetIcon.Get(), PSNVerifiedIcon.Get(), true);
}

void TabletOnlinePlayer::ShowReady() {
    mainContainer->SetActive(true);
    connectingMessageContainer->SetActive(false);
}

// The local player cannot be reported, nor can anyone already reported this session.
bool TabletOnlinePlayer::MayReport() const {
    return lobbyPlayer && !lobbyPlayer->IsLocalPlayer() && !UserReports::PlayerReportedThisSession(*lobbyPlayer);
}

// Null when the row does not stand under such a screen, so callers test it.
TabletOnlinePlayersScreen* TabletOnlinePlayer::Screen() const {
    return FindInParents<TabletOnlinePlayersScreen>().Get();
}

// Kicking

void TabletOnlinePlayer::RefreshKickButton() {
    // Chooses between a plain kick and a vote, and decides who sees the button. Without a session
    // or a player the button is left as it was.
    const Ref<LobbyManager> session = LobbyManager::instance();
    if (!session || !lobbyPlayer) return;
    const LobbyPlayer& player = *lobbyPlayer;
    // The host decides alone during level select at any number of players, and in a level with
    // fewer than three. Two players in a level get the plain kick, three get the vote.
    const bool byHostAlone =
        session->CurrentLevelSelectController || session->PlayerTracker->NumPlayers() < PlayersForAVote;
    if (byHostAlone) {
        kickButtonLabel->SetTerm("Network/Kick");
        // When the host decides alone, the button is of no use to others and is hidden for them.
        if (!session->IsHost()) return voteKickButton->GetObject().SetActive(false);
    } else {
        kickButtonLabel->SetTerm(player.VotedToKick ? "Network/CancelKick" : "Network/VoteToKick");
    }
    // A machine takes part through its first player only.
    const bool shown = !waitingForLocalNumber && player.localNumber <= 1;
    // The waiting flag is needed as well, because a local number of 0 would pass the second test.
    voteKickButton->GetObject().SetActive(shown);
    // The host's own row may show the button, but it cannot be pressed.
    if (shown) voteKickButton->SetDisabled(static_cast<bool>(player.EmoteSystem) || player.IsHost);
}

// Shows the votes so far against those needed, such as "(2/3)", and hides the text when there are
// none.
void TabletOnlinePlayer::SetVoteKickCount(int amount, int votesRequired) {
    kickCount = amount;
    voteKickCountText->GetObject().SetActive(amount != 0);
    if (amount != 0)
        voteKickCountText->SetText("(" + std::to_string(amount) + "/" + std::to_string(votesRequired) + ")");
}

void TabletOnlinePlayer::OnClickKick(PickCursor* cursor) {
    TabletOnlinePlayersScreen* screen = Screen();
    if (!screen || !cursor || !lobbyPlayer) return;
    // Nothing is kicked or voted here. The screen asks first, and is given the number of the
    // cursor that clicked so that it knows who is asking.
    screen->ShowKickPrompt(cursor->networkNumber, *lobbyPlayer);
}

// Muting and reporting

void TabletOnlinePlayer::OnClickMute(PickCursor*) {
    // Tested here as well as on the button, so the local player is not muted however this is
    // called.
    if (!lobbyPlayer || lobbyPlayer->IsLocalPlayer()) return;
    lobbyPlayer->Muted = !lobbyPlayer->Muted;
    // The label names what the next click will do, not the present state.
    muteButtonLabel->SetTerm(lobbyPlayer->Muted ? "Network/Unmute" : "Network/Mute");
}

void TabletOnlinePlayer::OnClickReport(PickCursor* cursor) {
    TabletOnlinePlayersScreen* screen = Screen();
    if (!screen || !lobbyPlayer) return;
    // The button may be pressed before it has caught up with a report already made; it is then
    // disabled and no dialog opens.
    if (UserReports::PlayerReportedThisSession(*lobbyPlayer)) return OnPlayerReported();
    const Ref<LobbyManager> session = LobbyManager::instance();
    // The reporter is the player whose cursor clicked. Without a session, a cursor or a matching
    // player, no dialog opens.
    const Ref<LobbyPlayer> reporter = session && cursor ? session->GetLobbyPlayer(cursor->networkNumber) : nullptr;
    if (reporter) screen->OpenReportDialog(*reporter, *lobbyPlayer, shownName);
}

// Disables the button at once. OnUpdate enables it again if the session's record no longer holds
// the report.
void TabletOnlinePlayer::OnPlayerReported() {
    reportButton->SetDisabled(true);
}

}  // namespace brambleton
