#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "game/core/rules/settings/online_modes.h"
#include "game/core/types/lobby_visibility.h"

namespace brambleton {

class Fields;
struct AvailableRegion;
struct ServerConnectionData;

/// The part of `GameSettings` that says how the next session is hosted or joined.
struct OnlineOptions {
    struct MatchInfo {
        uint16_t nodeId = 0;
    };

    static constexpr bool PlatformCanDisableCrossPlay = false;

    void Describe(Fields& fields);

    /// These three are translated, and empty for what has no name.
    static std::string ConvertLobbyTag(LobbyTags tag);

    // The session
    std::string NetworkAddress = "localhost";
    bool StartAsHost = true;
    bool StartLocal = false;
    bool UseRelay = false;
    LobbyVisibility lobbyPrivacy = LobbyVisibility::PUBLIC;
    LobbyTags lobbyTag = LobbyTags::Fun;
    std::shared_ptr<AvailableRegion> ClosestRegion;
    std::shared_ptr<AvailableRegion> SelectedRegion;
    std::shared_ptr<ServerConnectionData> RelayServerConnectionData;  ///< Null until a relay server is found.
    std::optional<MatchInfo> matchInfo;
    int RegionFilterIndex = -1;
    std::string ExternalIp = "UNASSIGNED";
    std::string InternalIp = "UNASSIGNED";
    std::string frozenLobbyCode;
    int CurrentLobbyAFKAutoKickTime = 30;

    // The player's choices
    int AFKAutoKickTime = 30;  ///< Seconds.
    bool CrossPlatformToggle = true;
    brambleton::OnlinePlayerNames OnlinePlayerNames = brambleton::OnlinePlayerNames::AlwaysOn;
    brambleton::OnlineChatEmotes OnlineChatEmotes = brambleton::OnlineChatEmotes::ChatAndEmotesOn;
    bool enableTwitchVoting = false;
    bool showTwitchChat = false;
    std::string twitchChannelName;

    // Authored
    int NetworkPort = 0;
    int QualityScoreMin = 0;
    int QualityScoreMax = 0;
    float MidMatchQuality = 0;
    int OkMatchScore = 0;
    int GoodMatchScore = 0;
    float SkillMatchQualityThreshold = 0;
    int AFKWarningTime = 0;  ///< Seconds.
    int AFKLobbyFilterTime = 0;
    int maxFailedHeartbeatChecks = 0;
};

}  // namespace brambleton
