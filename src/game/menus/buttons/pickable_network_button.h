#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/routines/routine.h"
#include "game/menus/buttons/pickable_button.h"
#include "game/online/matchmaking/matchmaker.h"

namespace brambleton {

class Animator;
class Label;
class SteamLobbySearchList;
class TextField;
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

    /// The state of the online menu that a button belongs to.
    enum class NetworkPageStates { MainNetworkMenu, FindMatch, ManualConnectionMenu, AlwaysOn };

    /// Seconds that a refresh button rests after a press.
    static constexpr float TIME_BETWEEN_REFRESH_HIT = 3;

    void Describe(Fields& fields) override;
    void handleEvent(const GameEvent& e) override;
    void OnAccept(PickCursor& cursor) override;
    /// A press that comes from no cursor, such as the browser's paging by the rotate keys.
    void AcceptWithoutCursor();
    void Enable(bool onOff) override;
    void SetAlpha(float newAlpha) override;

    /// Fills a row of the lobby browser; `resultNumber` is its place in the whole sorted list, from 1.
    void SetSearchResultInfo(const Matchmaker::LobbyListInfo& lobbyInfo, int resultNumber);

    /// Joins the lobby whose code is in the button's field, for content that calls it.
    void JoinGameByCodeTrigger();

    /// A lobby is being created, searched for, joined or played in, or this button is asking for a relay server.
    bool TryingToConnect() const;

    /// The menu goes back to its first state and forgets the lobbies it found.
    static void BackToMainNetworkMenu();

    /// A lobby code of four letters, in capitals, from whatever else `input` holds; none for anything else.
    static std::optional<std::string> CleanCode(std::string_view input);
    static void SetIP(const std::string& input);
    /// Any whole number is kept as it stands; anything else gives the usual port.
    static void SetPort(const std::string& input);
    static void SetTwitchChannelName(const std::string& input);

    /// The state that the whole menu is in, for the run.
    static inline NetworkPageStates networkMenuCurrentState = NetworkPageStates::MainNetworkMenu;
    /// The page of the lobby browser that is shown, from 0, for the whole run.
    static inline int currentResultPage = 0;
    static inline Ref<PickableNetworkButton> backButton;
    static inline bool showIp = false;
    static inline bool showCode = false;
    /// From a join from the list until the matchmaker has finished with it; meanwhile no button can be picked.
    static inline bool uiLockedForJoin = false;

    NetworkButtonJobs job = NetworkButtonJobs::BackgroundImage;
    NetworkPageStates networkPage = NetworkPageStates::MainNetworkMenu;
    std::string lobbyID;
    int resultNumber = 0;
    int NumberOfPlayersInSocialLobby = 0;
    int MatchProgress = 0;
    bool isAFK = false;
    bool currentlyShowing = false;
    /// Set by nothing in the game: while it is, the region search shows that it waits and takes no press.
    bool waitingForPings = false;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void OnUpdate() override;
    void Refresh() override;
    void Show(bool show) override;

    void DoJob(PickCursor* cursor);
    /// The job's own rule of what it shows and says.
    void ApplyJob();
    void ShowIfHostOrOffline();
    void ShowTwitchState();
    void SetTextAlpha(const Ref<Label>& textItem, float newAlpha);
    void SetText(const std::string& text);
    SteamLobbySearchList* LobbyList();

    void RefreshSearch();
    void FindMatch();
    void CyclePrivacy();
    void CycleLobbyTag();
    void CycleRegion();
    void CycleRegionFilter();
    void EditField(PickCursor* cursor, const std::string& shown, std::function<void(const std::string&)> onEndEdit);
    void PasteLobbyCode();
    void CopyLobbyCode();
    void ToggleHosting();
    void JoinGameManual();
    void StartHostingInTreehouse();
    void StopHosting();
    void OnTwitchChannelNameChange(const std::string& input);

    Routine StartHosting();
    Routine JoinGame();
    Routine JoinGameByCode();
    Routine FindDefaultRegion();
    Routine ReactivateButton();

    // The columns of a browser row; any may be absent.
    Ref<Label> ResultNumber, NumPlayersText, RegionText, MatchProgressText, GameModeText, PointLimitText,
        LengthLimitText, LengthTypeText, LobbyHealth, DebugText, LobbyTagText;
    Ref<UiImage> usingModsImage;
    Ref<UGCNameTag> hostNameTag;
    Ref<TextField> inputField;
    Ref<Animator> animator;
    Ref<SteamLobbySearchList> _steamLobbySearchList;
    bool needsnetworkIdentity = false;
    bool LockWhileConnecting = false;
    bool isGettingRelayServerInfo = false;
    bool findRegionWhenShown = false;
};

}  // namespace brambleton
