/*
 * Shows the session's players as rows drawn from a fixed pool, and runs the report form and the
 * kick prompt that slide in over them. News reaches handleEvent, which adds, removes or updates
 * rows; adding and removing mark the slots dirty, and the next OnUpdate sorts the list and renews
 * the kick counts. A click on a row leads to OpenReportDialog or ShowKickPrompt, which store what
 * the sub-page is about until it is confirmed, cancelled or closed. A set reportInformation means
 * that a report is being filled in, and a kickingPlayerNetworkNumber other than -1 means that a
 * kick prompt is pending. Closing a sub-page has to clear that state as well as slide the page
 * away.
 */
#include "game/tablet/players/tablet_online_players_screen.h"

#include <algorithm>
#include <array>

#include "engine/assets/localization.h"
#include "engine/net/net.h"
#include "engine/system/log.h"
#include "engine/ui/text_field.h"
#include "engine/ui/ui_image.h"
#include "game/character/art/name_tag.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/network_events.h"
#include "game/core/events/user_message_events.h"
#include "game/core/state/game_state.h"
#include "game/core/tween/easings.h"
#include "game/cursors/pick_cursor.h"
#include "game/hud/chat_display.h"
#include "game/input/controller.h"
#include "game/net/lobby_manager.h"
#include "game/net/messages/session_messages.h"
#include "game/net/players/lobby_player.h"
#include "game/tablet/overlays/tablet_modal_overlay.h"
#include "game/tablet/players/tablet_online_player.h"
#include "game/tablet/screens/tablet_sidebar.h"
#include "game/tablet/screens/tablet_subdialog_controller.h"
#include "game/tablet/tablet.h"
#include "game/tablet/widgets/tablet_simple_scroll.h"
#include "game/tablet/widgets/tablet_styled_object.h"
#include "game/tablet/widgets/tablet_text_label.h"

namespace brambleton {
namespace {

using ReportReason = UserReports::ReportReason;

// UpdateReportReasonValueText uses the numeric value of a ReportReason as the index here, so the
// order must follow that enum. A reason added to the enum needs its term at the matching place.
constexpr std::array reasonTerms = {"Network/ReportUserReasons/OffensiveMessage",
                                    "Network/ReportUserReasons/OffensiveUsername",
                                    "Network/ReportUserReasons/DisruptiveBehaviour",
                                    "Network/ReportUserReasons/Cheating", "Network/ReportUserReasons/Other"};

// Used for both directions of the fade behind the comments field: to the highlight when editing
// starts, and back when it ends.
constexpr float CommentsFadeSeconds = 0.25f;
constexpr float ReportSentSeconds = 3;
constexpr float ReportFailedSeconds = 2;

/// Ranks a row while its player has no local number yet; such rows come last, in no particular order.
constexpr int WaitingRank = 9999;
/// A machine's rows stay together: the rank of a machine is its lowest network number times this, plus the player's
/// local number.
constexpr int MachineRankStep = 100;

}  // namespace

REGISTER_COMPONENT(TabletOnlinePlayersScreen);

void TabletOnlinePlayersScreen::Describe(Fields& fields) {
    TabletScreen::Describe(fields);
    fields.Required("onlinePlayerSlots", onlinePlayerSlots);
    fields.Required("playerList", playerList);
    fields.Required("subdialogController", subdialogController);
    fields.Required("mainDialog", mainDialog);
    fields.Required("reportDialog", reportDialog);
    fields.Required("kickConfirmDialog", kickConfirmDialog);
    fields.Required("promptTextLabel", promptTextLabel);
    fields.Required("promptConfirmButtonLabel", promptConfirmButtonLabel);
    fields.Required("reportDescriptionInputField", reportDescriptionInputField);
    fields.Required("reportDescriptionBackground", reportDescriptionBackground);
    fields.Required("reportDescInputAnimator", reportDescInputAnimator);
    fields.Required("reportReasonValueText", reportReasonValueText);
    fields.Required("reportedPlayerName", reportedPlayerName);
    fields.Optional("BRTNetIcon", BRTNetIcon);
    fields.Optional("PSNVerifiedIcon", PSNVerifiedIcon);
    fields.Operation<&TabletOnlinePlayersScreen::OnClickReportReason>("OnClickReportReason");
    fields.Operation<&TabletOnlinePlayersScreen::OnClickCancelReport>("OnClickCancelReport");
    fields.Operation<&TabletOnlinePlayersScreen::OnClickConfirmReport>("OnClickConfirmReport");
    fields.Operation<&TabletOnlinePlayersScreen::OnKickPromptConfirm>("OnKickPromptConfirm");
    fields.Operation<&TabletOnlinePlayersScreen::OnKickPromptCancel>("OnKickPromptCancel");
}

// The rows exist from the start as a pool and are hidden here; AddNewPlayer switches one on when a
// player takes it.
void TabletOnlinePlayersScreen::OnCreate() {
    TabletScreen::OnCreate();
    for (const Ref<TabletOnlinePlayer>& row : onlinePlayerSlots) row->GetObject().SetActive(false);
}

// The tablet may hide the screen before it starts, and then it starts only when first shown; until then it has no
// rows for the session's news to change.
void TabletOnlinePlayersScreen::OnStart() {
    TabletScreen::OnStart();
    // Listening starts before the present players are walked. A player who arrives by both ways
    // still gets one row, as AddNewPlayer skips those already listed.
    ChangeListener(true);
    if (const Ref<LobbyManager> session = LobbyManager::instance()) {
        for (const Ref<LobbyPlayer>& player : session->GetLobbyPlayers()) AddNewPlayer(*player);
    }
}

void TabletOnlinePlayersScreen::OnDestroy() {
    ChangeListener(false);
    TabletScreen::OnDestroy();
}

void TabletOnlinePlayersScreen::ChangeListener(bool adding) {
    GameEventManager::ChangeListener<LobbyPlayerCreatedEvent, LobbyPlayerRemovedEvent, NetworkMessageReceivedEvent>(
        this, adding);
}

void TabletOnlinePlayersScreen::OnUpdate() {
    TabletScreen::OnUpdate();
    // The prompt is about a player who is gone before the session has said so.
    if (kickingPlayerNetworkNumber != -1 && !kickedLobbyPlayer) CloseKickPrompt();
    // The exchange clears the flag before the work starts, so several joins and departures between
    // two updates cost one sort, and a mark set during the sort is kept for the next frame.
    if (!std::exchange(playerSlotsDirty, false)) return;
    SortActivePlayers();
    RefreshAllKickCounts();
}

void TabletOnlinePlayersScreen::handleEvent(const GameEvent& event) {
    if (const auto* created = event.As<LobbyPlayerCreatedEvent>()) {
        if (created->LobbyPlayerObj) {
            if (const Ref<LobbyPlayer> player = created->LobbyPlayerObj->Find<LobbyPlayer>()) AddNewPlayer(*player);
        }
    } else if (const auto* removed = event.As<LobbyPlayerRemovedEvent>()) {
        RemovePlayer(removed->PlayerNumber);
    } else if (const auto* count = MessageIn<MsgUpdateVoteKickCounts>(event)) {
        // The votes required are one fewer than the rows in use: with four rows, 3.
        // RefreshAllKickCounts uses the same formula, and the two must agree or the number would
        // jump when the list changes. A count for a number without a row is dropped.
        if (TabletOnlinePlayer* row = RowOf(count->networkNumber))
            row->SetVoteKickCount(count->votes, static_cast<int>(activePlayerSlots.size()) - 1);
    } else if (const auto* quality = MessageIn<MsgConnectionQuality>(event)) {
        if (TabletOnlinePlayer* row = RowOf(quality->NetworkPlayerNumber))
            row->connectionQualityBars->Quality = quality->Quality;
    }
}

// The rows

TabletOnlinePlayer* TabletOnlinePlayersScreen::RowOf(int networkNumber) const {
    // Searches by the row's own copy of the number and not through lobbyPlayer, so a row is still
    // found when its player object is already gone.
    const auto row = std::ranges::find_if(
        activePlayerSlots, [&](const Ref<TabletOnlinePlayer>& slot) { return slot->networkNumber == networkNumber; });
    return row == activePlayerSlots.end() ? nullptr : row->Get();
}

// Compares the player object itself, not its network number.
bool TabletOnlinePlayersScreen::LobbyPlayerInList(const LobbyPlayer& player) const {
    return std::ranges::any_of(activePlayerSlots,
                               [&](const Ref<TabletOnlinePlayer>& row) { return row->lobbyPlayer == &player; });
}

void TabletOnlinePlayersScreen::AddNewPlayer(LobbyPlayer& player) {
    if (LobbyPlayerInList(player)) return;
    // A pool row is free when it is not among the active ones; there is no separate flag to keep
    // in step.
    const auto free = std::ranges::find_if(onlinePlayerSlots, [&](const Ref<TabletOnlinePlayer>& row) {
        return !std::ranges::count(activePlayerSlots, row);
    });
    // Two limits apply, the rows the pool holds and MaxActiveSlots. With either reached, the
    // player is logged and gets no row.
    if (free == onlinePlayerSlots.end() || activePlayerSlots.size() >= MaxActiveSlots)
        return Log::Error("Not enough online player slots...");
    TabletOnlinePlayer& row = **free;
    row.GetObject().SetParent(playerList, Keep::LocalPose);
    row.GetObject().SetActive(true);
    row.Initialize(player);
    activePlayerSlots.push_back(&row);
    // A new row changes the votes required for everyone as well as the order, so both are worked
    // out again in the next update.
    playerSlotsDirty = true;
}

// Takes a row out of use by network number, since the player object may already be gone when the
// news arrives.
void TabletOnlinePlayersScreen::RemovePlayer(int networkNumber) {
    const auto row = std::ranges::find_if(
        activePlayerSlots, [&](const Ref<TabletOnlinePlayer>& slot) { return slot->networkNumber == networkNumber; });
    if (row == activePlayerSlots.end())
        return Log::Error("Could not find player slot with network number {}", networkNumber);
    (*row)->GetObject().SetActive(false);
    (*row)->lobbyPlayer = nullptr;
    // Erasing the entry is what gives the row back to the pool for AddNewPlayer. It comes after
    // the row is hidden and cleared, because the iterator is invalid from here on.
    activePlayerSlots.erase(row);
    playerSlotsDirty = true;
    // kickingPlayerNetworkNumber belongs to the one who kicks, so here it just tells whether a
    // prompt is pending. The prompt closes if its player is the one leaving or has already
    // vanished; a prompt about somebody else stays open.
    if (kickingPlayerNetworkNumber != -1 && (!kickedLobbyPlayer || kickedLobbyPlayer->networkNumber == networkNumber))
        CloseKickPrompt();
}

// Works in two passes, as a row's rank depends on the lowest network number of its whole machine.
// Say one machine has network numbers 1 and 4 with local numbers 1 and 2, and another has number 2
// with local number 1: the ranks are 101, 102 and 201, so player 4 stands next to player 1, ahead
// of player 2.
void TabletOnlinePlayersScreen::SortActivePlayers() {
    OrderedMap<uint16_t, int> lowestOfMachine;
    for (const Ref<TabletOnlinePlayer>& row : activePlayerSlots) {
        // A row whose player has gone has no machine to count for; the second pass gives it
        // WaitingRank.
        if (!row->lobbyPlayer) continue;
        const uint16_t machine = row->lobbyPlayer->playerNodeID;
        const int* lowest = lowestOfMachine.find(machine);
        if (!lowest || row->networkNumber < *lowest) lowestOfMachine[machine] = row->networkNumber;
    }
    for (const Ref<TabletOnlinePlayer>& row : activePlayerSlots) {
        const int* lowest = row->lobbyPlayer ? lowestOfMachine.find(row->lobbyPlayer->playerNodeID) : nullptr;
        // A lowest number is found only for a row that has a player, so testing it also guards the
        // read of localNumber in the last branch.
        row->sortingRank = row->waitingForLocalNumber || !lowest
                               ? WaitingRank
                               : row->lobbyPlayer->localNumber + MachineRankStep * *lowest;
    }
    // Stable, so rows of equal rank, such as several that wait for their local number, keep their
    // places from one sort to the next.
    std::ranges::stable_sort(activePlayerSlots, [](const Ref<TabletOnlinePlayer>& a, const Ref<TabletOnlinePlayer>& b) {
        return a->CompareTo(*b) < 0;
    });
    // The rows all leave the list first and then return one by one in sorted order, which carries
    // the new order over to the list's children. Moving each in a single pass would mix rows
    // already placed with rows still in their old places.
    for (const Ref<TabletOnlinePlayer>& row : activePlayerSlots) row->GetObject().SetParent(nullptr, Keep::LocalPose);
    for (const Ref<TabletOnlinePlayer>& row : activePlayerSlots)
        row->GetObject().SetParent(playerList, Keep::LocalPose);
}

// Each row keeps its own votes and is given the new requirement. When a fourth player leaves, a
// row that stood at 2 of 3 becomes 2 of 2.
void TabletOnlinePlayersScreen::RefreshAllKickCounts() {
    const int required = static_cast<int>(activePlayerSlots.size()) - 1;
    for (const Ref<TabletOnlinePlayer>& row : activePlayerSlots) row->SetVoteKickCount(row->kickCount, required);
}

// The null test keeps an unset page from matching when no sub-page is current.
bool TabletOnlinePlayersScreen::OnPage(const Object* page) const {
    return page && subdialogController->CurrentSubdialog() == page;
}

// Kicking

bool TabletOnlinePlayersScreen::HostKicksDirectly() const {
    // True for the host while a level select controller exists, and false without a session.
    // ShowKickPrompt uses the answer for the wording, OnKickPromptConfirm for the action.
    const Ref<LobbyManager> session = LobbyManager::instance();
    return session && session->IsHost() && session->CurrentLevelSelectController;
}

void TabletOnlinePlayersScreen::ShowKickPrompt(int kickingNetworkNumber, LobbyPlayer& player) {
    subdialogController->TransitionLeftTo(*kickConfirmDialog, TransitionSound::Modal, true);
    kickedLobbyPlayer = &player;
    // This is the player who asks for the kick, kept so that the vote can name its voter. It must
    // be set along with kickedLobbyPlayer, as OnUpdate closes a prompt that has the number but no
    // player.
    kickingPlayerNetworkNumber = kickingNetworkNumber;
    // Starts from the wording for casting a vote. A direct kick by the host replaces it, and
    // otherwise an earlier vote against this player turns the prompt into one that withdraws it.
    const char* question = "Network/AreYouSureVoteToKick";
    const char* confirm = "Network/VoteToKick";
    if (HostKicksDirectly()) {
        question = "Network/AreyousureKick";
        confirm = "Network/Kick";
    } else if (player.VotedToKick) {
        question = "Network/AreYouSureCancelKick";
        confirm = "Network/CancelKick";
    }
    promptTextLabel->SetText(Localization::Translate(question, player.playerName));
    promptConfirmButtonLabel->SetTerm(confirm);
}

void TabletOnlinePlayersScreen::OnKickPromptConfirm(PickCursor*) {
    subdialogController->TransitionRightTo(*mainDialog, TransitionSound::None, true);
    // Both values are taken out and cleared together, before any early return, so that OnUpdate
    // and RemovePlayer no longer see a pending prompt. The local copies serve the rest of the
    // method.
    const Ref<LobbyPlayer> player = std::exchange(kickedLobbyPlayer, nullptr);
    const int voter = std::exchange(kickingPlayerNetworkNumber, -1);
    const Ref<LobbyManager> session = LobbyManager::instance();
    if (!player || !session) return;
    if (HostKicksDirectly()) return session->IssueKickMessage(player->networkNumber, LobbyManager::KickReasons::HOST);

    // The vote is a toggle: confirming a second time withdraws it. The flag changes here at once,
    // without waiting for the host, and the message carries the new value rather than a request to
    // flip.
    player->VotedToKick = !player->VotedToKick;
    MsgVoteToKick vote;
    vote.NetworkPlayerToKick = player->networkNumber;
    vote.NetworkPlayerVoting = voter;
    vote.VoteToKick = player->VotedToKick;
    Net::SendToHost(vote);
    // The kick button depends on VotedToKick, so the row is refreshed after the flag has changed.
    for (const Ref<TabletOnlinePlayer>& row : activePlayerSlots) {
        if (row->lobbyPlayer == player) row->RefreshKickButton();
    }
}

void TabletOnlinePlayersScreen::OnKickPromptCancel(PickCursor*) {
    CloseKickPrompt();
}

// The page slides away only if the prompt is the one showing, but the state is cleared in either
// case. That makes it fit for OnUpdate and RemovePlayer, which call it without knowing which page
// is open.
void TabletOnlinePlayersScreen::CloseKickPrompt() {
    if (OnPage(kickConfirmDialog)) subdialogController->TransitionRightTo(*mainDialog);
    kickedLobbyPlayer = nullptr;
    kickingPlayerNetworkNumber = -1;
}

// Reporting

void TabletOnlinePlayersScreen::OpenReportDialog(LobbyPlayer& reporter, LobbyPlayer& reported,
                                                 const std::string& reportedName) {
    // A player already reported in this session gets no second form, until a failed report is
    // forgotten in OnReportAnswered.
    if (UserReports::PlayerReportedThisSession(reported)) return;
    subdialogController->TransitionLeftTo(*reportDialog);
    NameTag::UpdateIcons(&reported, BRTNetIcon.Get(), PSNVerifiedIcon.Get(), false);
    reportedPlayerName->SetText(reportedName);
    reportDescriptionInputField->SetText("");
    // Kept apart from the report so that OnClickConfirmReport can find the row again.
    reportedNetworkNumber = reported.networkNumber;

    // The chat log and the level code are those of the moment the form opens; chat that arrives
    // while the player types is not part of the report. The comments are added on confirming.
    UserReports::ReportInformation report;
    report.reporterGSID = reporter.GSID;
    report.reportedGSID = reported.GSID;
    report.reportedUsername = reported.playerName;
    report.reportChatlog = ChatDisplay::GetChatLogAsString();
    report.reportLevelCode = GameState::GetInstance().currentSnapshotInfo.snapshotCode;
    report.reportReason = ReportReason::OffensiveMessage;
    reportInformation = std::move(report);
    UpdateReportReasonValueText();
}

void TabletOnlinePlayersScreen::SetReportReason(ReportReason reason) {
    if (reportInformation) reportInformation->reportReason = reason;
    UpdateReportReasonValueText();
}

void TabletOnlinePlayersScreen::UpdateReportReasonValueText() {
    // Without a report the label shows the reason with value 0, the first term. A value past the
    // end of the table leaves the label as it was.
    const auto reason = static_cast<size_t>(reportInformation ? reportInformation->reportReason : ReportReason{});
    if (reason < reasonTerms.size()) reportReasonValueText->SetTerm(reasonTerms[reason]);
}

// Opens the free-text comments for typing and highlights their background meanwhile; the reason
// itself is set by SetReportReason.
void TabletOnlinePlayersScreen::OnClickReportReason(PickCursor* cursor) {
    const Color restColour = reportDescriptionBackground->color;
    const TabletColorScheme* scheme = Scheme();
    // Without a colour scheme the highlight equals the resting colour, so the fade shows no
    // change.
    const Color highlight = scheme ? scheme->buttonBgColor_TransparentHighlight : restColour;
    reportDescInputAnimator->FadeColor(restColour, highlight, CommentsFadeSeconds, Easings::Functions::CubicEaseOut);
    // Typing may end after the screen is gone, so the callback holds a reference and tests it
    // before touching a widget. The resting colour is captured by value, as the background has
    // changed by then.
    auto onEnd = [self = Ref<TabletOnlinePlayersScreen>(this), restColour](const std::string& text) {
        if (!self) return;
        self->reportDescriptionInputField->SetText(text);
        // Fades from the colour shown now, not from the highlight, so that a quick edit that ends
        // before the first fade is over causes no jump.
        self->reportDescInputAnimator->FadeColor(self->reportDescriptionBackground->color, restColour,
                                                 CommentsFadeSeconds, Easings::Functions::CubicEaseOut);
    };
    const std::string prompt = Localization::Translate("Network/ReportPlayerCommentsTitle");
    // With a cursor the tablet takes the text for that cursor; without one the field is locked for
    // typing directly. Just one branch runs, so both may move the callback.
    if (cursor) {
        Tablet::ActivateInputField(*cursor, *reportDescriptionInputField, prompt, std::move(onEnd));
    } else {
        Controller::LockInputField(*reportDescriptionInputField, std::move(onEnd), true);
    }
}

void TabletOnlinePlayersScreen::OnClickConfirmReport(PickCursor*) {
    if (!reportInformation) return;
    // Moving out of the optional leaves it set with emptied contents. CloseReportDialog below
    // resets it, and from then on a further confirm stops at the test above.
    UserReports::ReportInformation report = *std::move(reportInformation);
    report.reportComments = reportDescriptionInputField->Text();
    const std::string reportedGSID = report.reportedGSID;

    // The network number may have passed to another player while the form was open, so the GSID
    // must match too before the row is marked. This has to come before CloseReportDialog, which
    // sets the number to -1.
    if (TabletOnlinePlayer* row = RowOf(reportedNetworkNumber);
        row && row->lobbyPlayer && row->lobbyPlayer->GSID == reportedGSID)
        row->OnPlayerReported();
    // The player counts as reported before the answer is in, which blocks a second form meanwhile;
    // OnReportAnswered takes the mark back on failure.
    UserReports::NotifyReportedUser(reportedGSID);
    CloseReportDialog();
    UserReports::Submit(std::move(report), &TabletOnlinePlayersScreen::OnReportAnswered);
}

void TabletOnlinePlayersScreen::OnReportAnswered(const std::string& reportedGSID, bool failed) {
    if (failed) UserReports::ForgetReportedUser(reportedGSID);
    ShowUserMessage({.Text = Localization::Translate(failed ? "UndergroundComputer/ErrorSubmittingReport"
                                                            : "Network/ReportSubmitted"),
                     .Duration = failed ? ReportFailedSeconds : ReportSentSeconds,
                     .Priority = failed ? UserMsgPriority::hi : UserMsgPriority::lo,
                     .TiedToCurrentScene = true});
}

void TabletOnlinePlayersScreen::OnClickCancelReport(PickCursor*) {
    CloseReportDialog();
}

void TabletOnlinePlayersScreen::CloseReportDialog() {
    if (OnPage(reportDialog)) subdialogController->TransitionRightTo(*mainDialog);
    reportInformation.reset();
    reportedNetworkNumber = -1;
}

// Back

bool TabletOnlinePlayersScreen::OnPressBack(PickCursor* cursor) {
    // Back undoes one layer at a time, from the top: the overlay, then the kick prompt or the
    // report form, then whatever the base screen does. An overlay that is still opening takes the
    // press too, so that it doesn't reach the page beneath.
    const Ref<TabletModalOverlay> overlay = tablet ? tablet->modalOverlay : nullptr;
    if (overlay && (overlay->IsOpen() || overlay->IsOpening())) {
        overlay->OnCancel();
        return true;
    }
    if (OnPage(kickConfirmDialog)) {
        OnKickPromptCancel(cursor);
        return true;
    }
    if (OnPage(reportDialog)) {
        OnClickCancelReport(cursor);
        return true;
    }
    return TabletScreen::OnPressBack(cursor);
}

}  // namespace brambleton
