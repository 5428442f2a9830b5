#pragma once

#include <string>
#include <string_view>

#include "engine/system/pending.h"

namespace brambleton {

/// The record by which others find a session.
class MatchmakingLobby {
public:
    // Keys of the record's fields on the back end.
    static constexpr std::string_view data_relayLobbyRegion = "unityRelayRegion";
    static constexpr std::string_view data_lobbyPlatform = "lobbyPlatform";
    static constexpr std::string_view data_disallowCrossplay = "disallowCrossplay";

    virtual ~MatchmakingLobby() = default;

    /// Whether it stands for an online match.
    virtual bool IsValid() const = 0;

    /// Empty until a level is launched.
    /// Empty while the record is not valid.
    virtual std::string GetLobbyCode() const {
        Pending();
        return "";
    }
    virtual std::string GetMatchGuid() const {
        Pending();
        return {};
    }
    virtual void SetMatchGuid(const std::string& /*guid*/) { Pending(); }
    /// Invisible: nobody finds it while a level loads.
    virtual void SetLobbyVisible(bool /*visible*/) { Pending(); }
    virtual void SetPlayerCount(int count) = 0;
    virtual void SetLobbyPort(int port) = 0;
    virtual void SetLobbyIsCrossplay(bool isCrossplay) = 0;

    /// How far the match has to go, from 100 at its start down to 1.
    virtual void SetMatchProgress(int /*progress*/) { Pending(); }

    /// Keeps that back-end id from joining again.
    virtual void AddKickedPlayer(const std::string& kickedPlayer) = 0;
};

}  // namespace brambleton
