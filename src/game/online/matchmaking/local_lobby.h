/*
 * Stands in for a real lobby record where a session has none, so callers can hold a
 * MatchmakingLobby either way. Writes vanish, apart from the two guids, which are stored and read
 * back. Getters either give a fixed harmless answer or end in Unsupported, which throws, so a
 * caller should test IsValid before asking for details.
 */
#pragma once

#include "game/online/matchmaking/matchmaking_lobby.h"

namespace brambleton {

/// The record of a session that has no lobby on the back end: a couch game, or a join by address. Nobody can find it,
/// it is never valid, and it ignores almost every write. A getter that it cannot answer throws.
class LocalLobby : public MatchmakingLobby {
public:
    // The base class has already stored the privacy when it calls this, and there is no back end
    // to pass it on to.
    void setLobbyVisibility(Visibility) override {}
    // Code that checks this first never reaches the throwing getters. Matchmaker::SetJoinability
    // stops here, and LobbyIsCrossplay skips GetPS4Hidden and GetPS4Taint because of it.
    bool IsValid() const override { return false; }

    // No return statement is needed here or in the getters like it, since Unsupported is declared
    // noreturn.
    std::string GetLobbyOwner() const override { Unsupported(); }
    int64_t GetLastHeartbeat() const override { Unsupported(); }
    /// The seconds of the current minute.
    uint32_t GetServerTime() const override;
    int GetPlayerCount() const override { Unsupported(); }
    std::string GetLobbyVersion() const override;
    int GetMatchProgress() const override { Unsupported(); }
    std::string GetLobbyExternalIP() const override { Unsupported(); }
    std::string GetLobbyInternalIP() const override { Unsupported(); }
    int GetLobbyPort() const override { Unsupported(); }
    GameLimitType GetLobbyLimitType() const override { Unsupported(); }
    int GetLobbyLimitAmount() const override { Unsupported(); }
    int GetLobbyPointLimit() const override { Unsupported(); }
    GameMode GetLobbyGameMode() const override { Unsupported(); }
    std::string GetLobbyRulePreset() const override { Unsupported(); }
    // Answers false instead of throwing, but the relay id that would go with a true answer still
    // throws.
    bool GetUsingRelay() const override { return false; }
    uint64_t GetRelayLobbyID() const override { Unsupported(); }
    std::shared_ptr<AvailableRegion> GetLobbyRegion() const override { Unsupported(); }
    int GetLobbyScore() const override { Unsupported(); }
    std::string GetLobbyDetailedScore() const override { Unsupported(); }
    std::string GetPlayerSkills() const override { Unsupported(); }
    LobbyTags GetLobbyTag() const override { Unsupported(); }
    // GetSocialPlatformFromLobbyPlatform turns NONE into SocialPlatform::Undefined.
    LobbyPlatform GetLobbyPlatform() const override { return LobbyPlatform::NONE; }
    std::string GetLobbyCode() const override { Unsupported(); }
    std::string GetCustomData(const std::string&) const override { Unsupported(); }
    bool GetPS4Taint() const override { Unsupported(); }
    bool GetPS4Hidden() const override { Unsupported(); }
    std::vector<std::string> GetKickedPlayers() const override { Unsupported(); }
    std::string GetLobbyGuid() const override { return lobbyGuid; }
    std::string GetMatchGuid() const override { return matchGuid; }
    bool GetHostIsAFK() const override { return false; }
    // With false here, LobbyIsCrossplay goes on to decide by the current lobby and the platform
    // this build runs on.
    bool GetLobbyIsCrossplay() const override { return false; }
    bool GetLobbyDisallowCrossplay() const override { return false; }
    bool GetLobbyJoinable() const override { return false; }

    void SetLobbyOwner(const std::string&) override {}
    // The callback is dropped without being called, so nothing may wait for it on a local lobby.
    void SetLastHeartbeat(int, std::function<void(bool)>) override {}
    void SetPlayerCount(int) override {}
    void SetLobbyVersion(const std::string&) override {}
    void SetMatchProgress(int) override {}
    void SetLobbyExternalIP(const std::string&) override {}
    void SetLobbyInternalIP(const std::string&) override {}
    void SetLobbyPort(int) override {}
    void SetLobbyLimitType(GameLimitType) override {}
    void SetLobbyLimitAmount(int) override {}
    void SetLobbyPointLimit(int) override {}
    void SetLobbyGameMode(GameMode) override {}
    void SetLobbyRulePreset(const std::string&) override {}
    void SetLobbyJoinable(bool) override {}
    void SetUsingRelay(bool) override {}
    void SetRelayLobbyID(uint64_t) override {}
    void SetLobbyRegion(const std::shared_ptr<AvailableRegion>&) override {}
    // LobbyPointCounter may write its score to whichever lobby is current; here the score is lost,
    // and reading it back throws.
    void SetLobbyScore(int) override {}
    void SetLobbyDetailedScore(const std::string&) override {}
    void SetPlayerSkills(const std::string&) override {}
    void SetLobbyTag(LobbyTags) override {}
    void SetLobbyPlatform(LobbyPlatform) override {}
    void SetCustomData(const std::string&, const std::string&) override {}
    void AddKickedPlayer(const std::string&) override {}
    // Kept because the guids are the only written values that can be read again; both are empty
    // until set.
    void SetLobbyGuid(const std::string& guid) override { lobbyGuid = guid; }
    void SetMatchGuid(const std::string& guid) override { matchGuid = guid; }
    void SetLobbyIsCrossplay(bool) override {}
    void SetLobbyUsingMods(bool) override {}
    void SetHostIsAFK(bool) override {}
    void SetLobbyDisallowCrossplay(bool) override {}

private:
    // Static and noreturn, so that getters of any return type can use it as their whole body.
    [[noreturn]] static void Unsupported();

    std::string matchGuid;
    std::string lobbyGuid;
};

}  // namespace brambleton
