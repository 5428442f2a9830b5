#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/core/rules/rule_types.h"
#include "game/core/rules/settings/online_modes.h"
#include "game/core/state/game_mode.h"
#include "game/core/types/lobby_visibility.h"
#include "game/core/types/social_platform.h"

namespace brambleton {

struct AvailableRegion;

/// The record by which others find an online lobby: who owns it, where its host is reached, what it plays. Every
/// field lives under one of the data keys below; callers read and write it only through these getters and setters.
/// A caller tests `IsValid` before it reads the other fields of the current record.
class MatchmakingLobby {
public:
    using Visibility = brambleton::LobbyVisibility;
    enum class LobbyPlatform {
        ANY = 0,
        NONE = 1,
        STEAM = 2,
        ANDROID = 3,
        XBOXONE = 4,
        PS4 = 5,
        SWITCH = 6,
        ORIGIN = 7
    };

    // The keys under which the back end stores each field. Peers and the back end read them as written here.
    static inline const std::string data_owner = "owner";
    static inline const std::string data_lastHostHeartbeat = "lastHostHeartbeat";
    static inline const std::string data_numPlayers = "numPlayers";
    static inline const std::string data_version = "version";
    static inline const std::string data_matchProgress = "matchProgress";
    static inline const std::string data_externalIP = "externalIPAddress";
    static inline const std::string data_internalIP = "internalIPAddress";
    static inline const std::string data_port = "port";
    static inline const std::string data_limitType = "limitType";
    static inline const std::string data_limitAmount = "limitAmount";
    static inline const std::string data_pointLimit = "pointLimit";
    static inline const std::string data_gameMode = "gameMode";
    static inline const std::string data_rulePreset = "rulePreset";
    static inline const std::string data_usingRelay = "usingUnityRelay";
    static inline const std::string data_relayLobbyID = "unityLobbyNetworkID";
    static inline const std::string data_relayLobbyRegion = "unityRelayRegion";
    static inline const std::string data_lobbyScore = "lobbyScore";
    static inline const std::string data_detailedLobbyScore = "detailedLobbyScore";
    static inline const std::string data_playerSkills = "playerSkills";
    static inline const std::string data_privacy = "privacy";
    static inline const std::string data_joinable = "joinable";
    static inline const std::string data_lobbyTag = "lobbyTag";
    static inline const std::string data_lobbyPlatform = "lobbyPlatform";
    static inline const std::string data_psnTainted = "psnTainted";
    static inline const std::string data_psnHidden = "psnHidden";
    static inline const std::string data_lobbyCode = "lobbyCode";
    static inline const std::string data_kickedPlayers = "kickedPlayers";
    static inline const std::string data_lobbyGUID = "LobbyGuid";
    static inline const std::string data_matchGUID = "MatchGuid";
    static inline const std::string data_isCrossplay = "IsCrossplay";
    static inline const std::string data_usingMods = "usingMods";
    static inline const std::string data_hostIsAFK = "hostIsAFK";
    static inline const std::string data_disallowCrossplay = "disallowCrossplay";

    virtual ~MatchmakingLobby() = default;

    /// Stores the chosen visibility in the record.
    virtual void setLobbyVisibility(Visibility visibility) = 0;
    /// Hides the lobby while a level loads, and shows it again with its chosen privacy. Only the local field changes.
    virtual void SetLobbyVisible(bool visible);
    /// Whether players of more than one platform share this session. The argument is not read: the running platform
    /// decides.
    virtual bool LobbyIsCrossplay(SocialPlatform currentPlatform) const;

    /// Whether it stands for an online lobby that others can find.
    virtual bool IsValid() const = 0;
    /// Sends the owner's pending changes at once, even while another send is out, and lets the answer go: the last
    /// words of an owner leaving its lobby, which must reach searchers although the record is dropped next. A record
    /// that the back end does not keep has nothing to send.
    virtual void SendLobbyDataNow() {}

    virtual std::string GetLobbyOwner() const = 0;
    /// The back end's time of the owner's last heartbeat.
    virtual int64_t GetLastHeartbeat() const = 0;
    /// Seconds on the back end's clock.
    virtual uint32_t GetServerTime() const = 0;
    virtual int GetPlayerCount() const = 0;
    virtual std::string GetLobbyVersion() const = 0;
    /// 0 in the treehouse, above 0 while a match runs, below 0 once the host has ended the lobby.
    virtual int GetMatchProgress() const = 0;
    virtual std::string GetLobbyExternalIP() const = 0;
    virtual std::string GetLobbyInternalIP() const = 0;
    virtual int GetLobbyPort() const = 0;
    virtual GameLimitType GetLobbyLimitType() const = 0;
    virtual int GetLobbyLimitAmount() const = 0;
    virtual int GetLobbyPointLimit() const = 0;
    virtual GameMode GetLobbyGameMode() const = 0;
    virtual std::string GetLobbyRulePreset() const = 0;
    virtual bool GetUsingRelay() const = 0;
    virtual uint64_t GetRelayLobbyID() const = 0;
    /// Null for a region that is not in the list.
    virtual std::shared_ptr<AvailableRegion> GetLobbyRegion() const = 0;
    virtual int GetLobbyScore() const = 0;
    virtual std::string GetLobbyDetailedScore() const = 0;
    virtual std::string GetPlayerSkills() const = 0;
    virtual LobbyTags GetLobbyTag() const = 0;
    virtual LobbyPlatform GetLobbyPlatform() const = 0;
    /// The code by which players join; empty while the record is not valid.
    virtual std::string GetLobbyCode() const = 0;
    virtual std::string GetCustomData(const std::string& dataKey) const = 0;
    virtual bool GetPS4Taint() const = 0;
    virtual bool GetPS4Hidden() const = 0;
    virtual std::vector<std::string> GetKickedPlayers() const = 0;
    /// GUIDs are their 36-character text; the empty text is the empty GUID.
    virtual std::string GetLobbyGuid() const = 0;
    /// Empty until a level is launched.
    virtual std::string GetMatchGuid() const = 0;
    virtual bool GetHostIsAFK() const = 0;
    virtual bool GetLobbyIsCrossplay() const = 0;
    virtual bool GetLobbyDisallowCrossplay() const = 0;
    virtual bool GetLobbyJoinable() const = 0;

    virtual void SetLobbyOwner(const std::string& owner) = 0;
    /// Asks the back end to stamp the owner's heartbeat; `callback`, when given, hears whether it was written.
    virtual void SetLastHeartbeat(int lastHeartbeat, std::function<void(bool)> callback) = 0;
    virtual void SetPlayerCount(int playerCount) = 0;
    virtual void SetLobbyVersion(const std::string& lobbyVersion) = 0;
    /// How far the match has to go, from 100 at its start down to 1.
    virtual void SetMatchProgress(int matchProgress) = 0;
    virtual void SetLobbyExternalIP(const std::string& myExternalIP) = 0;
    virtual void SetLobbyInternalIP(const std::string& myInternalIP) = 0;
    virtual void SetLobbyPort(int port) = 0;
    virtual void SetLobbyLimitType(GameLimitType limitType) = 0;
    virtual void SetLobbyLimitAmount(int limitAmount) = 0;
    virtual void SetLobbyPointLimit(int points) = 0;
    virtual void SetLobbyGameMode(GameMode gameMode) = 0;
    virtual void SetLobbyRulePreset(const std::string& presetName) = 0;
    virtual void SetLobbyJoinable(bool joinable) = 0;
    virtual void SetUsingRelay(bool usingRelay) = 0;
    virtual void SetRelayLobbyID(uint64_t relayLobbyID) = 0;
    virtual void SetLobbyRegion(const std::shared_ptr<AvailableRegion>& region) = 0;
    virtual void SetLobbyScore(int score) = 0;
    virtual void SetLobbyDetailedScore(const std::string& detailed) = 0;
    virtual void SetPlayerSkills(const std::string& skillString) = 0;
    virtual void SetLobbyTag(LobbyTags lobbyTag) = 0;
    virtual void SetLobbyPlatform(LobbyPlatform platform) = 0;
    virtual void SetCustomData(const std::string& key, const std::string& value) = 0;
    /// Keeps that back-end id from joining again.
    virtual void AddKickedPlayer(const std::string& kickedPlayer) = 0;
    virtual void SetLobbyGuid(const std::string& guid) = 0;
    virtual void SetMatchGuid(const std::string& guid) = 0;
    virtual void SetLobbyIsCrossplay(bool isCrossplay) = 0;
    virtual void SetLobbyUsingMods(bool usingMods) = 0;
    virtual void SetHostIsAFK(bool isAFK) = 0;
    virtual void SetLobbyDisallowCrossplay(bool disallowCrossplay) = 0;

    /// The effective visibility: the chosen one while the lobby is shown, `INVISIBLE` while it is hidden.
    Visibility LobbyVisibility() const { return visibility; }
    /// Chooses the privacy and writes it into the record; what `LobbyVisibility()` gives changes only with
    /// `SetLobbyVisible`.
    void SetLobbyVisibility(Visibility value);

    static SocialPlatform GetSocialPlatformFromLobbyPlatform(LobbyPlatform platform);

    /// An enumeration as the record stores it: its value's name. Reading also takes a decimal number.
    template <class Enum>
    static std::string ToName(Enum value);
    template <class Enum>
    static std::optional<Enum> ParseName(const std::string& text);

protected:
    Visibility privacy = Visibility::PUBLIC;
    Visibility visibility = Visibility::PUBLIC;
};

}  // namespace brambleton
