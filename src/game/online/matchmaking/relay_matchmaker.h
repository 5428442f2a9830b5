#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/routines/routine.h"
#include "game/online/matchmaking/matchmaker.h"

namespace brambleton {

class LoadingCover;

/// The layer of the matchmaker that turns a lobby record into a network session. As host it fills the new record,
/// keeps the lobby closed until hosting has started and the host's addresses are known, and writes a heartbeat into
/// the record every 10 s. As joiner it checks the host's record, then joins through the relay of the record's region
/// or straight to the host. Both load the treehouse once a lobby is entered.
class RelayMatchmaker : public Matchmaker {
public:
    static constexpr float HeartbeatInterval = 10;  ///< Seconds of game time.

    bool CheckHostConnectivity() override;
    void CreateLobby() override;
    void FindLobbies(LobbyListingCallback callback) override;
    bool IsInLobby() const override;
    bool IsLobbyOwner() const override { return isOwner; }
    void JoinLobby(const std::string& lobbyID, bool useCode, std::function<void(bool)> callback) override;
    void JoinGameManual() override;
    bool LastLobbyResult() const override { return lastLobbyResult; }
    void LeaveLobby(const std::string& reason, UserMsgPriority priority) override {
        LeaveLobbySubModule(reason, priority);
    }
    bool StartingLobby() const override { return startingLobby; }
    void OnLobbyManagerHostingStarted() override;
    void UpdateLobbyRuleData() override;
    void DropConnection(uint16_t /*dropNodeId*/) override {}
    void CheckStartupArguments(const std::vector<std::string>& /*args*/) override {}
    void OnLobbyPrivacyChanged(MatchmakingLobby::Visibility /*visibility*/) override {}
    bool CanJoinPlatform(const std::string& /*platform*/) override { return true; }
    void getStartupArguments() override;
    void leavePlatformLobby() override { inPlatformLobbyNoRelay = false; }
    /// -1 for a text that cannot be read, holds more than a lobby's four players, or gives no finite quality.
    /// Throws for a text that rates nobody.
    double calcMatchQuality(const std::string& playerSkillString) override;
    void onLobbyCreated(bool success) override;
    void onLobbyJoined(bool success) override;

    /// A join is under way; the online menu waits for it.
    bool JoiningLobby() const { return joiningLobby; }
    /// Where a direct join connects: to the host's local address when host and joiner share one public address.
    static std::string DirectJoinAddress(const std::string& hostAddress, const std::string& ownAddress,
                                         const std::string& lanAddress);
    /// Whether `text` is a dotted IPv4 address; each refusal says why in the log.
    static bool ValidateIP(const std::string& ipString);

protected:
    void OnStart() override;
    void OnUpdate() override;

    void LeaveLobbySubModule(const std::string& reason, UserMsgPriority priority);

    bool isOwner = false;
    bool inRelayMatch = false;
    /// The session connects without relay bookkeeping: a join by address, or a lobby that does not use the relay.
    bool manualConnection = false;
    bool inPlatformLobbyNoRelay = false;
    bool startingLobby = false;
    bool lastLobbyResult = false;
    bool joiningLobby = false;
    std::shared_ptr<AvailableRegion> SessionLockedRelayRegion;
    int failedHeartbeatQueries = 0;

private:
    static inline int checkOnStart = 0;  ///< How often the start-up arguments were handed on in this run.

    void CreateMatch();
    void JoinMatch();
    void StartGameTreehouse();
    void HandleSession(bool isAdding, const std::string& userID, const std::string& userName,
                       std::function<void(bool)> callback, const std::string& reason);
    /// Asks the relay's side channel to add the player to, or take them from, the lobby's session list.
    void AskSessionList(bool isAdding, const std::string& userID, const std::string& userName,
                        std::function<void(bool)> callback, const std::string& reason);
    /// Fails the join and leaves when the host's record says no.
    bool RefuseJoin(const std::string& term, bool refreshSearch);
    void OnHeartbeatWritten(bool success);

    Routine startGameOnInput();
    static Routine FadeOutToLoad(Ref<RelayMatchmaker> matchmaker, Ref<LoadingCover> cover);
    Routine hostHeartbeat();
    Routine MakeLobbyJoinable();
    Routine tryJoinP2PGame(std::string address, int port, std::string lanAddress);
    /// Shares one discovery among all who ask at once: a second call waits for the first and sends nothing.
    Routine findExternalIP();
    Routine GetExternalIPServices(std::shared_ptr<std::string> answer);
    static std::string GetInternalIP();

    Ref<LoadingCover> FadeOut;
    RoutineHandle heartbeat;
    bool externalIpTask = false;
};

}  // namespace brambleton
