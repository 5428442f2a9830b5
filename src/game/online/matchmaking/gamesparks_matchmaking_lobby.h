#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game/online/matchmaking/matchmaker.h"
#include "game/online/matchmaking/matchmaking_lobby.h"

namespace brambleton {

class BCGSMap;
class GSData;
class GSEventResponse;
struct BCGSValue;

/// The record of a lobby that lives on the back end. The owner writes; its changes wait as pending changes until the
/// matchmaker sends them in one batch, and getters prefer a pending value to the full data last received. Every other
/// peer holds a copy that only re-reading changes.
class GamesparksMatchmakingLobby : public MatchmakingLobby {
public:
    enum class DisallowCrossplayState { Uninitialized = 0, True = 1, False = 2 };

    static inline const std::string data_socialLobbyID = "socialLobbyID";
    static inline const std::string data_socialLobbyType = "socialLobbyType";

    GamesparksMatchmakingLobby(const std::string& matchID, bool isOwner);
    /// A copy of a record as the back end gave it; its id is the record's "ownerID".
    GamesparksMatchmakingLobby(const GSData& lobbyData, bool isOwner);
    ~GamesparksMatchmakingLobby() override;

    static std::shared_ptr<GamesparksMatchmakingLobby> CreateNewLobby(const std::string& matchId, bool isOwner);
    static std::shared_ptr<GamesparksMatchmakingLobby> CreateNewLobby(const GSData& lobbyData, bool isOwner);

    /// Sends the pending changes. `callback`, when given, hears whether they were written; a send that cannot start
    /// (no id, or one already in flight) stays silent.
    void SendLobbyData(std::function<void(bool)> callback);
    void SendLobbyDataNow() override;
    /// Reads the whole record anew; silent in the same cases as a send.
    void GetLobbyData(std::function<void(bool)> callback);
    /// Stores the join code that the back end gave; it is no change of the owner's.
    void SetLobbyCode(const std::string& lobby);
    std::string GetSocialLobbyType() const;
    std::string GetSocialLobbyID() const;

    /// One lobby of a search answer as the lobby browser lists it. Its skill fields are left to the matchmaker.
    static Matchmaker::LobbyListInfo CreateListEntryFromGSData(const GSData& record);

    bool DataChangedSinceLastSync() const { return dataChangedSinceLastSync; }
    void SetDataChangedSinceLastSync(bool changed) { dataChangedSinceLastSync = changed; }
    bool IsOwner() const { return isOwner; }
    void SetPSNTainted(bool tainted);
    void SetPSNHidden(bool hidden);
    void SetDisallowCrossplay(bool disallow);
    bool UsingMods() const { return usingMods; }
    /// Whether a send or a re-read is waiting for its answer.
    bool SettingData() const { return settingData; }
    bool GettingData() const { return gettingData; }

    void setLobbyVisibility(Visibility visibility) override;
    bool IsValid() const override { return !MatchID.empty(); }

    std::string GetLobbyOwner() const override;
    int64_t GetLastHeartbeat() const override;
    uint32_t GetServerTime() const override;
    int GetPlayerCount() const override;
    std::string GetLobbyVersion() const override;
    int GetMatchProgress() const override;
    std::string GetLobbyExternalIP() const override;
    std::string GetLobbyInternalIP() const override;
    int GetLobbyPort() const override;
    GameLimitType GetLobbyLimitType() const override;
    int GetLobbyLimitAmount() const override;
    int GetLobbyPointLimit() const override { return 0; }
    GameMode GetLobbyGameMode() const override;
    std::string GetLobbyRulePreset() const override;
    bool GetUsingRelay() const override;
    uint64_t GetRelayLobbyID() const override;
    std::shared_ptr<AvailableRegion> GetLobbyRegion() const override;
    int GetLobbyScore() const override { return 0; }
    std::string GetLobbyDetailedScore() const override;
    std::string GetPlayerSkills() const override;
    LobbyTags GetLobbyTag() const override;
    LobbyPlatform GetLobbyPlatform() const override;
    std::string GetLobbyCode() const override;
    std::string GetCustomData(const std::string& dataKey) const override;
    bool GetPS4Taint() const override;
    bool GetPS4Hidden() const override;
    std::vector<std::string> GetKickedPlayers() const override;
    std::string GetLobbyGuid() const override;
    std::string GetMatchGuid() const override;
    bool GetHostIsAFK() const override;
    bool GetLobbyIsCrossplay() const override;
    bool GetLobbyDisallowCrossplay() const override;
    bool GetLobbyJoinable() const override;

    void SetLobbyOwner(const std::string& owner) override;
    void SetLastHeartbeat(int lastHeartbeat, std::function<void(bool)> callback) override;
    void SetPlayerCount(int playerCount) override;
    void SetLobbyVersion(const std::string& lobbyVersion) override;
    void SetMatchProgress(int matchProgress) override;
    void SetLobbyExternalIP(const std::string& myExternalIP) override;
    void SetLobbyInternalIP(const std::string& myInternalIP) override;
    void SetLobbyPort(int port) override;
    void SetLobbyLimitType(GameLimitType limitType) override;
    void SetLobbyLimitAmount(int limitAmount) override;
    void SetLobbyPointLimit(int points) override;
    void SetLobbyGameMode(GameMode gameMode) override;
    void SetLobbyRulePreset(const std::string& presetName) override;
    void SetLobbyJoinable(bool joinable) override;
    void SetUsingRelay(bool usingRelay) override;
    void SetRelayLobbyID(uint64_t relayLobbyID) override;
    void SetLobbyRegion(const std::shared_ptr<AvailableRegion>& region) override;
    void SetLobbyScore(int score) override;
    void SetLobbyDetailedScore(const std::string& detailed) override;
    void SetPlayerSkills(const std::string& skillString) override;
    void SetLobbyTag(LobbyTags lobbyTag) override;
    void SetLobbyPlatform(LobbyPlatform platform) override;
    void SetCustomData(const std::string& key, const std::string& value) override;
    void AddKickedPlayer(const std::string& kickedPlayer) override;
    void SetLobbyGuid(const std::string& guid) override;
    void SetMatchGuid(const std::string& guid) override;
    void SetLobbyIsCrossplay(bool isCrossplay) override;
    void SetLobbyUsingMods(bool usingMods) override;
    void SetHostIsAFK(bool isAFK) override;
    void SetLobbyDisallowCrossplay(bool disallowCrossplay) override;

    /// The lobby's id on the back end; the record is valid while it is not empty.
    std::string MatchID;

private:
    struct Data;

    /// The object that holds the key: the pending changes when they hold it, else the full data.
    GSData SourceOf(const std::string& key) const;
    std::string Text(const std::string& key) const;
    int Number(const std::string& key, int fallback) const;
    bool Flag(const std::string& key) const;
    /// A flag stored as "1" or "0".
    bool TextFlag(const std::string& key) const;
    template <class Enum>
    Enum Named(const std::string& key, Enum fallback) const;
    std::string Guid(const std::string& key) const;

    bool MayWrite() const;
    void Write(const std::string& key, BCGSValue value);
    void WriteIfOwner(const std::string& key, BCGSValue value);

    void OnSendAnswered(const GSEventResponse& answer, const BCGSMap& sent, const std::optional<std::string>& privacy,
                        const std::function<void(bool)>& callback);
    /// Puts back what a failed send carried, unless a newer value waits: what the back end names, or else all of it.
    void RequeueFailedSend(const BCGSMap& sent, const GSData* delta);
    void SetServerTime(int64_t milliseconds);
    /// Expires with the record, so that an answer that comes later finds nobody.
    std::weak_ptr<void> Alive() const;

    std::shared_ptr<void> alive = std::make_shared<char>();
    std::unique_ptr<Data> data;
    bool dataChangedSinceLastSync = false;
    bool isOwner = false;
    bool gettingData = false;
    bool settingData = false;
    float serverTimeDifference = 0;  ///< Seconds.
    int lastSentLobbyScore = -1;
    std::string lastSentDetailedScore;
    bool psnTainted = false;
    bool psnHidden = false;
    DisallowCrossplayState disallowCrossplay = DisallowCrossplayState::Uninitialized;
    bool usingMods = false;
};

}  // namespace brambleton
