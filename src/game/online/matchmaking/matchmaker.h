#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/objects/component.h"
#include "game/core/rules/rule_types.h"
#include "game/core/rules/settings/online_modes.h"
#include "game/core/state/game_mode.h"
#include "game/core/types/social_platform.h"
#include "game/core/types/user_msg_priority.h"
#include "game/online/matchmaking/matchmaking_lobby.h"

namespace brambleton {

struct AvailableRegion;
class MainMenuControl;

/// The one matchmaker of the run: it creates, searches, joins and leaves online lobbies, and holds the record of the
/// lobby this peer is in. This layer declares the whole of that; the relay layer and the back-end layer above it
/// carry it out. It lives on an object of its own that scene loads keep.
class Matchmaker : public Component {
public:
    /// One lobby of a search result.
    struct LobbyListInfo {
        std::string sLobbyID;  ///< The lobby's id on the back end.
        std::string LobbyOwner;
        int Players = 0;
        bool InfoReceived = false;
        uint64_t RelayMatchID = 0;
        std::shared_ptr<AvailableRegion> RelayServerRegion;
        int matchProgress = 0;
        uint32_t lastHearbeatTime = 0;  ///< Seconds.
        GameMode gameMode = GameMode::FREEPLAY;
        std::string rulePreset;
        int pointLimit = 0;
        GameLimitType limitType = GameLimitType::NONE;
        int limitAmount = 0;
        float CalculatedSkillMatchQuality = 0;
        int LobbyHealthNum = 0;
        int LobbySkillNum = 0;
        int CombinedHealthSkill = 0;  ///< What the lobby browser sorts by.
        std::string PlayerSkills;
        std::string DebugString;
        SocialPlatform hostPlatform = SocialPlatform::Undefined;
        std::string hostPlatformId;
        std::string hostGSID;
        bool error = false;
        LobbyTags lobbyTag = LobbyTags::Fun;
        bool usingMods = false;
        bool isAFK = false;

        /// The id as a number; 0 when it is not one.
        uint64_t ulLobbyID() const;
    };
    /// Hears each lobby that a search finds.
    using LobbyListingCallback = std::function<void(const LobbyListInfo&)>;

    /// Makes the matchmaker on first use.
    static Matchmaker& Instance();
    /// Makes nothing.
    static Matchmaker* InstantiateNow();
    static bool IsInstantiated();
    /// Null while there is no matchmaker or it is in no lobby. Makes nothing.
    static MatchmakingLobby* CurrentMatchmakingLobby();
    /// Whether a session runs and plays in the treehouse.
    static bool InTreehouse();

    /// Ends the running game for this peer, and for everyone when it hosts, and goes back to the main menu.
    static void ReturnToMainMenu(std::optional<std::string> reason);
    /// Removes every lobby player and local player.
    static void CleanUpPlayers();

    /// Whether the joiner may connect to the host of the current lobby.
    virtual bool CheckHostConnectivity() = 0;
    /// Creates a lobby owned by this peer.
    virtual void CreateLobby() = 0;
    /// Searches for lobbies; each one found goes to the callback.
    virtual void FindLobbies(LobbyListingCallback callback) = 0;
    virtual bool IsInLobby() const = 0;
    virtual bool IsLobbyOwner() const = 0;
    /// Joins the lobby with that back-end id, or with that code when `useCode` is set. The callback, when given,
    /// learns whether the join went through.
    virtual void JoinLobby(const std::string& lobbyID, bool useCode, std::function<void(bool)> callback) = 0;
    /// Joins by the address in the settings, without a lobby record.
    virtual void JoinGameManual() = 0;
    /// Whether the last creation succeeded.
    virtual bool LastLobbyResult() const = 0;
    /// Leaves the lobby and shows the reason if there is one.
    virtual void LeaveLobby(const std::string& reason, UserMsgPriority priority) = 0;
    /// A creation is under way.
    virtual bool StartingLobby() const = 0;
    virtual void OnLobbyManagerHostingStarted() = 0;
    /// Writes the current rules into the record.
    virtual void UpdateLobbyRuleData() = 0;
    virtual void DropConnection(uint16_t dropNodeId) = 0;
    virtual void CheckStartupArguments(const std::vector<std::string>& args) = 0;
    /// The back end has confirmed the record's privacy.
    virtual void OnLobbyPrivacyChanged(MatchmakingLobby::Visibility visibility) = 0;
    /// Whether a lobby of that platform text may be joined.
    virtual bool CanJoinPlatform(const std::string& platform) = 0;
    virtual void getStartupArguments() = 0;
    virtual void leavePlatformLobby() = 0;
    /// The match quality of the local player against the players of a skills text; -1 for a text that says nothing.
    virtual double calcMatchQuality(const std::string& playerSkillString) = 0;
    virtual void onLobbyCreated(bool success) = 0;
    virtual void onLobbyJoined(bool success) = 0;
    /// The main menu is ready to join a game that this peer was invited to.
    virtual void OnReadyToAutoJoin(MainMenuControl& /*mainMenuControl*/) {}

    bool Searching() const { return searching; }
    void SetSearching(bool value) { searching = value; }
    bool WaitingForLobby() const { return waitingForLobby; }
    bool WaitingForController() const { return waitingForController; }
    void SetWaitingForController(bool value) { waitingForController = value; }
    bool Joinability() const { return joinability; }
    /// Writes whether new players may join into the record, and sends it at the next frame.
    void SetJoinability(bool value);
    const std::string& LobbyAnalyticsGuid() const { return lobbyAnalyticsGuid; }
    /// This device's public address; "UNASSIGNED" until found.
    const std::string& MyExternalIP() const { return myExternalIP; }
    /// Its address on the local network; "UNASSIGNED" until found.
    const std::string& MyInternalIP() const { return myInternalIP; }

    /// The browser shows its search indicator; a search sets it and the browser clears it.
    bool LoadingSearchIndicator = false;
    /// The record of the lobby this peer is in; null in none.
    std::shared_ptr<MatchmakingLobby> CurrentLobby;
    /// Completed games since the count was last reset.
    int MatchesPlayed = 0;

protected:
    void OnCreate() override;

    static inline Ref<Matchmaker> instance;

    bool forceSendLobbyUpdate = false;
    bool searching = false;
    bool waitingForLobby = false;
    bool waitingForController = false;
    bool socialLobbyRequired = false;
    bool inSocialLobby = false;
    bool joinability = false;
    std::string lobbyAnalyticsGuid;
    std::string myExternalIP = "UNASSIGNED";
    std::string myInternalIP = "UNASSIGNED";
    LobbyListingCallback currentLobbyListCallback;
};

}  // namespace brambleton
