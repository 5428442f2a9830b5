/*
 * Builds the rows for the players of the session and runs the two dialogs that the rows open. Rows
 * come from the players present at the start and from later created and removed events; they are
 * stored by network number and then packed into the visible slots. A kick takes two steps:
 * GetReadyToConfirmKick stores the player and shows the prompt, then VoteToKickPlayer acts on it
 * or DonotKickPlayer drops it. The report dialog takes the place of the player list until it is
 * hidden.
 */
#include "game/menus/online_players/online_player_ui_system.h"

#include "engine/assets/localization.h"
#include "engine/net/net.h"
#include "engine/system/log.h"
#include "engine/ui/label.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/menu_events.h"
#include "game/core/events/network_events.h"
#include "game/core/players/player_manager.h"
#include "game/levelshare/reports/report_user_dialog.h"
#include "game/menus/book/inventory_page.h"
#include "game/menus/online_players/online_player_ui.h"
#include "game/net/lobby_manager.h"
#include "game/net/messages/session_messages.h"
#include "game/net/players/lobby_player.h"
#include "game/net/players/network_player_tracker.h"

namespace brambleton {
namespace {

std::string_view QuestionAbout(const LobbyPlayer& player) {
    if (player.VotedToKick) return "Network/AreYouSureCancelKick";
    // With two players there is nobody else to ask: 2 < 3 gives the plain question, while 3
    // players outside the treehouse get the one about a vote.
    const bool needsNoVote = LobbyManager::IsInTreehouse() || LobbyManager::instance()->PlayerTracker->NumPlayers() < 3;
    return needsNoVote ? "Network/AreyousureKick" : "Network/AreYouSureVoteToKick";
}

}  // namespace

REGISTER_COMPONENT(OnlinePlayerUISystem);

void OnlinePlayerUISystem::Describe(Fields& fields) {
    fields.Required("OnlinePlayerUITemplate", OnlinePlayerUITemplate);
    fields.Required("SlotPositions", SlotPositions);
    fields.Required("inventoryPage", inventoryPage);
    fields.Required("playerListContainer", playerListContainer);
    fields.Required("prompt", prompt);
    fields.Required("AreYouSureMessage", AreYouSureMessage);
    fields.Optional("reportUserDialog", reportUserDialog);
    fields.Operation<&OnlinePlayerUISystem::VoteToKickPlayer>("VoteToKickPlayer");
    fields.Operation<&OnlinePlayerUISystem::DonotKickPlayer>("DonotKickPlayer");
}

void OnlinePlayerUISystem::OnStart() {
    GameEventManager::ChangeListener<LobbyPlayerCreatedEvent, LobbyPlayerRemovedEvent, NoteBookDisplayEvent,
                                     InventoryPageDisplayEvent>(this, true);
    // Players who were there before this page started are picked up from the session, as no new
    // event announces them.
    if (const Ref<LobbyManager> session = LobbyManager::instance()) {
        for (LobbyPlayer* player : session->GetLobbyPlayers()) AddNewPlayer(*player);
    }
    DonotKickPlayer();
    HideReportDialog();
}

void OnlinePlayerUISystem::handleEvent(const GameEvent& event) {
    if (auto* created = event.As<LobbyPlayerCreatedEvent>()) {
        AddNewPlayer(*created->LobbyPlayerObj->Find<LobbyPlayer>());
    } else if (auto* removed = event.As<LobbyPlayerRemovedEvent>()) {
        RemovePlayer(removed->PlayerNumber);
    } else if (auto* book = event.As<NoteBookDisplayEvent>(); book && !book->Opened) {
        HideReportDialog();
    } else if (auto* page = event.As<InventoryPageDisplayEvent>();
               page && page->pageNumber != inventoryPage->PageNumber()) {
        // Turning to another page closes the dialog; the event for this very page leaves it open.
        HideReportDialog();
    }
}

int OnlinePlayerUISystem::GetNumOnlinePlayerUIs() const {
    return static_cast<int>(
        std::ranges::count_if(OnlinePlayerUis, [](const OnlinePlayerUI* row) { return row != nullptr; }));
}

void OnlinePlayerUISystem::AddNewPlayer(LobbyPlayer& player) {
    // Network numbers start at 1, so player 1 uses index 0; at() throws for a number outside 1 to
    // 4.
    Ref<OnlinePlayerUI>& row = OnlinePlayerUis.at(player.networkNumber - 1);
    // The same player can come from both OnStart and an event; its row is then kept.
    if (row && row->lobbyPlayer == &player) return;
    if (row) row->GetObject().Destroy();
    row = OnlinePlayerUITemplate.Instantiate({.parent = playerListContainer});
    inventoryPage->AddInstantiatedElements(row->GetObject());
    row->Setup(player, *this);
    ArrangeRows();
}

void OnlinePlayerUISystem::RemovePlayer(int networkNumber) {
    if (!IsValidIndex(OnlinePlayerUis, networkNumber - 1)) return Log::Error("Invalid network number!");
    // The entry is emptied before the rows are arranged, so the leaver takes no slot and is not
    // counted in the total.
    if (OnlinePlayerUI* row = std::exchange(OnlinePlayerUis[networkNumber - 1], nullptr)) row->GetObject().Destroy();
    if (!lobbyPlayerUpForKick) DonotKickPlayer();
    ArrangeRows();
}

void OnlinePlayerUISystem::ArrangeRows() {
    // Rows close up without gaps: players 1 and 3 take slots 0 and 1. Each also gets the new total
    // of votes, here 2 - 1 = 1.
    int slot = 0;
    for (OnlinePlayerUI* row : OnlinePlayerUis) {
        if (!row) continue;
        row->GetObject().SetParent(SlotPositions[slot++], Keep::LocalPose);
        row->SetVotesRequired(GetNumOnlinePlayerUIs() - 1);
    }
}

void OnlinePlayerUISystem::GetReadyToConfirmKick(LobbyPlayer& player) {
    lobbyPlayerUpForKick = &player;
    AreYouSureMessage->SetText(Localization::Translate(QuestionAbout(player), player.playerName));
    prompt->SetActive(true);
}

void OnlinePlayerUISystem::VoteToKickPlayer() {
    // Copied first, because DonotKickPlayer clears the member.
    const Ref<LobbyPlayer> target = lobbyPlayerUpForKick;
    DonotKickPlayer();
    if (!target) return;
    LobbyManager& session = *LobbyManager::instance();
    // The host needs no votes in the treehouse and kicks at once.
    if (session.IsHost() && LobbyManager::IsInTreehouse())
        return session.IssueKickMessage(target->networkNumber, KickReasons::HOST);

    // A peer casts one vote, but withdraws those of all its players.
    target->VotedToKick = !target->VotedToKick;
    // With two local players a vote sends one message and its withdrawal sends two. Seated players
    // without a lobby player are passed over.
    for (const Player* voter : PlayerManager::GetInstance().SeatedPlayers()) {
        if (!voter->AssociatedLobbyPlayer()) continue;
        MsgVoteToKick vote;
        vote.NetworkPlayerToKick = target->networkNumber;
        vote.NetworkPlayerVoting = voter->AssociatedLobbyPlayer()->networkNumber;
        vote.VoteToKick = target->VotedToKick;
        Net::SendToHost(vote);
        if (vote.VoteToKick) break;
    }
}

void OnlinePlayerUISystem::DonotKickPlayer() {
    lobbyPlayerUpForKick = nullptr;
    prompt->SetActive(false);
}

void OnlinePlayerUISystem::DisplayReportDialog(LobbyPlayer& reporter, LobbyPlayer& reportedUser) {
    playerListContainer->SetActive(false);
    reportUserDialog->GetObject().SetActive(true);
    reportUserDialog->Initialize(reporter, reportedUser);
    reportUserDialog->SetInventoryPage(inventoryPage);
}

void OnlinePlayerUISystem::HideReportDialog() {
    playerListContainer->SetActive(true);
    // The dialog is optional; the list is shown again even without it.
    if (!reportUserDialog) return;
    reportUserDialog->GetObject().SetActive(false);
    reportUserDialog->OnDialogClosed();
}

}  // namespace brambleton
