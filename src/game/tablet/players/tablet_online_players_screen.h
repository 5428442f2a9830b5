#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/core/events/game_event.h"
#include "game/levelshare/reports/user_reports.h"
#include "game/tablet/screens/tablet_screen.h"

namespace brambleton {

class LobbyPlayer;
class TabletOnlinePlayer;
class TabletSimpleAnimator;
class TabletSubdialogController;
class TabletTextLabel;
class TextField;
class UiImage;

/// Every player of the session, a row each, grouped by machine. From a row a player mutes another's chat, reports them
/// to the back end, or starts a kick: in the treehouse the host kicks directly, and inside a level the machines vote.
/// The report form and the kick prompt are sub-pages that slide in over the list.
class TabletOnlinePlayersScreen : public TabletScreen, public IGameEventListener {
public:
    static constexpr int MaxActiveSlots = 8;

    void Describe(Fields& fields) override;
    void handleEvent(const GameEvent& event) override;
    void ChangeListener(bool adding);

    void AddNewPlayer(LobbyPlayer& player);
    void RemovePlayer(int networkNumber);
    bool LobbyPlayerInList(const LobbyPlayer& player) const;

    /// Fills in a new report on the player, as the given name shows it. The form keeps its own copy, so that it stays
    /// usable when the player leaves.
    void OpenReportDialog(LobbyPlayer& reporter, LobbyPlayer& reported, const std::string& reportedName);
    void SetReportReason(UserReports::ReportReason reason);
    void UpdateReportReasonValueText();

    void ShowKickPrompt(int kickingNetworkNumber, LobbyPlayer& player);
    void RefreshAllKickCounts();
    void SortActivePlayers();

    void OnClickReportReason(PickCursor* cursor);
    void OnClickCancelReport(PickCursor* cursor);
    void OnClickConfirmReport(PickCursor* cursor);
    void OnKickPromptConfirm(PickCursor* cursor);
    void OnKickPromptCancel(PickCursor* cursor);
    bool OnPressBack(PickCursor* cursor) override;

    /// Rows are sorted again, and their kick counts shown anew, in the next frame.
    void MarkSlotsDirty() { playerSlotsDirty = true; }

    const std::vector<Ref<TabletOnlinePlayer>>& ActivePlayerSlots() const { return activePlayerSlots; }
    const std::optional<UserReports::ReportInformation>& ReportBeingFilled() const { return reportInformation; }
    const LobbyPlayer* KickedLobbyPlayer() const { return kickedLobbyPlayer.Get(); }

private:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    TabletOnlinePlayer* RowOf(int networkNumber) const;
    bool OnPage(const Object* page) const;
    void CloseKickPrompt();
    void CloseReportDialog();
    bool HostKicksDirectly() const;

    /// Tells the player how the report went; one that failed may be sent again. The screen may be gone by then.
    static void OnReportAnswered(const std::string& reportedGSID, bool failed);

    std::vector<Ref<TabletOnlinePlayer>> onlinePlayerSlots;
    std::vector<Ref<TabletOnlinePlayer>> activePlayerSlots;
    Ref<Object> playerList;
    Ref<TabletSubdialogController> subdialogController;
    Ref<Object> mainDialog;
    Ref<Object> reportDialog;
    Ref<Object> kickConfirmDialog;
    Ref<TabletTextLabel> promptTextLabel;
    Ref<TabletTextLabel> promptConfirmButtonLabel;
    Ref<TextField> reportDescriptionInputField;
    Ref<UiImage> reportDescriptionBackground;
    Ref<TabletSimpleAnimator> reportDescInputAnimator;
    Ref<TabletTextLabel> reportReasonValueText;
    Ref<TabletTextLabel> reportedPlayerName;
    Ref<Object> BRTNetIcon;
    Ref<Object> PSNVerifiedIcon;

    std::optional<UserReports::ReportInformation> reportInformation;
    int reportedNetworkNumber = -1;
    int kickingPlayerNetworkNumber = -1;
    Ref<LobbyPlayer> kickedLobbyPlayer;
    bool playerSlotsDirty = false;
};

}  // namespace brambleton
