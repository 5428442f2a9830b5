#pragma once

#include <string>

#include "game/menus/buttons/pickable_button.h"
#include "game/online/matchmaking/matchmaker.h"

namespace brambleton {

class UGCNameTag;
class UiImage;

/// A button of the online menus. Its job says what it shows and what a press does; a row of the lobby browser is one
/// too, filled from its lobby's search result.
class PickableNetworkButton : public PickableButton {
public:
    enum class NetworkButtonJobs {
        HostGame,
        PublicToggle,
        JoinFriends,
        FindMatch,
        ManualConnection,
        FindPublicGameTitle,
        RefreshSearch,
        SearchResult,
        Next,
        Prev,
        HostGameP2P,
        IpAddress,
        Port,
        JoinGame,
        Help,
        ToggleHosting,
        InviteFriends,
        MyIP,
        HostingPort,
        IpFriendMessage,
        MyInternalIP,
        BugReport,
        Back,
        RegionCycle,
        RegionText,
        FunReport,
        TwitchChannelName,
        TwitchChannelConnectedMessage,
        TwitchChannelConnectedCheckMark,
        TwitchMustBePartyModeMessage,
        HelpAlwaysOn,
        BackgroundImage,
        RegionFilterButton,
        NumPublicGamesFound,
        RegionDetect,
        DebugBackground,
        LoadingSpinner,
        LobbyTagCycle,
        JoinLobbyByCode,
        EnterLobbyCode,
        ShowIP,
        ShowLobbyCode,
        MyLobbyCode,
        LobbyCodeHelpMessage,
        PasteLobbyCode = 50
    };

    void Describe(Fields& fields) override;
    void OnAccept(PickCursor& cursor) override;
    /// A press that comes from no cursor, such as the browser's paging by the rotate keys.
    void AcceptWithoutCursor();

    /// Fills a row of the lobby browser; `resultNumber` is its place in the whole sorted list, from 1.
    void SetSearchResultInfo(const Matchmaker::LobbyListInfo& lobbyInfo, int resultNumber);

    /// The page of the lobby browser that is shown, from 0, for the whole run.
    static inline int currentResultPage = 0;
    static inline Ref<PickableNetworkButton> backButton;

    NetworkButtonJobs job = NetworkButtonJobs::BackgroundImage;
    std::string lobbyID;
    int resultNumber = 0;
    int NumberOfPlayersInSocialLobby = 0;
    int MatchProgress = 0;
    bool isAFK = false;

private:
    void OnCreate() override;
    void DoJob();

    // The columns of a browser row; any may be absent.
    Ref<Label> ResultNumber, NumPlayersText, RegionText, MatchProgressText, GameModeText, PointLimitText,
        LengthLimitText, LengthTypeText, LobbyHealth, DebugText, LobbyTagText;
    Ref<UiImage> usingModsImage;
    Ref<UGCNameTag> hostNameTag;
};

}  // namespace brambleton
