#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/routine.h"
#include "engine/system/pending.h"
#include "game/online/matchmaking/matchmaker.h"

namespace brambleton {

/// The layer of the matchmaker that turns a lobby record into a network session, relayed or direct.
class RelayMatchmaker : public Matchmaker {
public:
    bool CheckHostConnectivity() override {
        Pending();
        return CurrentLobby != nullptr;
    }
    void CreateLobby() override { Pending(); }
    void FindLobbies(LobbyListingCallback callback) override {
        Pending();
        currentLobbyListCallback = std::move(callback);
        searching = true;
        LoadingSearchIndicator = true;
    }
    bool IsInLobby() const override {
        Pending();
        return manualConnection || inRelayMatch || inPlatformLobbyNoRelay;
    }
    bool IsLobbyOwner() const override { return isOwner; }
    void JoinLobby(const std::string& /*lobbyID*/, bool /*useCode*/, std::function<void(bool)> /*callback*/) override {
        Pending();
        joiningLobby = true;
    }
    void JoinGameManual() override { Pending(); }
    bool LastLobbyResult() const override { return lastLobbyResult; }
    void LeaveLobby(const std::string& reason, UserMsgPriority priority) override {
        LeaveLobbySubModule(reason, priority);
    }
    bool StartingLobby() const override { return startingLobby; }
    void OnLobbyManagerHostingStarted() override { Pending(); }
    void UpdateLobbyRuleData() override { Pending(); }
    void DropConnection(uint16_t /*dropNodeId*/) override {}
    void CheckStartupArguments(const std::vector<std::string>& /*args*/) override {}
    void OnLobbyPrivacyChanged(MatchmakingLobby::Visibility /*visibility*/) override {}
    bool CanJoinPlatform(const std::string& /*platform*/) override { return true; }
    void getStartupArguments() override { Pending(); }
    void leavePlatformLobby() override { inPlatformLobbyNoRelay = false; }
    double calcMatchQuality(const std::string& /*playerSkillString*/) override {
        Pending();
        return -1;
    }
    void onLobbyCreated(bool success) override {
        Pending();
        lastLobbyResult = success;
        startingLobby = false;
        if (success) isOwner = true;
    }
    void onLobbyJoined(bool /*success*/) override {
        Pending();
        joiningLobby = false;
    }

    /// A join is under way; the online menu waits for it.
    bool JoiningLobby() const { return joiningLobby; }

protected:
    void OnStart() override { Pending(); }
    void OnUpdate() override { Pending(); }

    void LeaveLobbySubModule(const std::string& /*reason*/, UserMsgPriority /*priority*/) {
        Pending();
        joiningLobby = false;
        CleanUpPlayers();
        CurrentLobby = nullptr;
        isOwner = false;
        startingLobby = false;
        lastLobbyResult = false;
    }

    bool isOwner = false;
    bool inRelayMatch = false;
    bool manualConnection = false;
    bool inPlatformLobbyNoRelay = false;
    bool startingLobby = false;
    bool lastLobbyResult = false;
    bool joiningLobby = false;
    std::shared_ptr<AvailableRegion> SessionLockedRelayRegion;
    int failedHeartbeatQueries = 0;
};

}  // namespace brambleton
