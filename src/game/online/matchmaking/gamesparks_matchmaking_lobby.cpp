#include "game/online/matchmaking/gamesparks_matchmaking_lobby.h"

#include "engine/system/pending.h"
#include "game/online/backend/requests/bcgs_data.h"
#include "game/online/matchmaking/available_region.h"

namespace brambleton {

struct GamesparksMatchmakingLobby::Data {};

GamesparksMatchmakingLobby::GamesparksMatchmakingLobby(const std::string& matchID, bool isOwner)
    : MatchID(matchID), data(std::make_unique<Data>()), isOwner(isOwner) {}

GamesparksMatchmakingLobby::GamesparksMatchmakingLobby(const BCGSData& lobbyData, bool isOwner)
    : MatchID(lobbyData.GetString("ownerID").value_or("")), data(std::make_unique<Data>()), isOwner(isOwner) {}

GamesparksMatchmakingLobby::~GamesparksMatchmakingLobby() = default;

std::shared_ptr<GamesparksMatchmakingLobby> GamesparksMatchmakingLobby::CreateNewLobby(const std::string& /*matchId*/,
                                                                                       bool /*isOwner*/) {
    Pending();
    return {};
}

std::shared_ptr<GamesparksMatchmakingLobby> GamesparksMatchmakingLobby::CreateNewLobby(const BCGSData& /*lobbyData*/,
                                                                                       bool /*isOwner*/) {
    Pending();
    return {};
}

void GamesparksMatchmakingLobby::SetLobbyCode(const std::string& /*lobby*/) {
    Pending();
}

void GamesparksMatchmakingLobby::SetSocialLobby(const std::string& /*lobbyID*/, const std::string& /*lobbyType*/) {
    Pending();
}

std::string GamesparksMatchmakingLobby::GetSocialLobbyType() const {
    Pending();
    return {};
}

std::string GamesparksMatchmakingLobby::GetSocialLobbyID() const {
    Pending();
    return {};
}

Matchmaker::LobbyListInfo GamesparksMatchmakingLobby::CreateListEntryFromGSData(const BCGSData& /*data*/) {
    Pending();
    return {};
}

void GamesparksMatchmakingLobby::SetPSNTainted(bool /*tainted*/) {
    Pending();
}

void GamesparksMatchmakingLobby::SetPSNHidden(bool /*hidden*/) {
    Pending();
}

void GamesparksMatchmakingLobby::SetDisallowCrossplay(bool /*disallow*/) {
    Pending();
}

void GamesparksMatchmakingLobby::setLobbyVisibility(Visibility /*visibility*/) {
    Pending();
}

std::string GamesparksMatchmakingLobby::GetLobbyOwner() const {
    Pending();
    return {};
}

int64_t GamesparksMatchmakingLobby::GetLastHeartbeat() const {
    Pending();
    return {};
}

uint32_t GamesparksMatchmakingLobby::GetServerTime() const {
    Pending();
    return {};
}

int GamesparksMatchmakingLobby::GetPlayerCount() const {
    Pending();
    return {};
}

std::string GamesparksMatchmakingLobby::GetLobbyVersion() const {
    Pending();
    return {};
}

int GamesparksMatchmakingLobby::GetMatchProgress() const {
    Pending();
    return {};
}

std::string GamesparksMatchmakingLobby::GetLobbyExternalIP() const {
    Pending();
    return {};
}

std::string GamesparksMatchmakingLobby::GetLobbyInternalIP() const {
    Pending();
    return {};
}

int GamesparksMatchmakingLobby::GetLobbyPort() const {
    Pending();
    return {};
}

GameLimitType GamesparksMatchmakingLobby::GetLobbyLimitType() const {
    Pending();
    return {};
}

int GamesparksMatchmakingLobby::GetLobbyLimitAmount() const {
    Pending();
    return {};
}

GameMode GamesparksMatchmakingLobby::GetLobbyGameMode() const {
    Pending();
    return {};
}

std::string GamesparksMatchmakingLobby::GetLobbyRulePreset() const {
    Pending();
    return {};
}

bool GamesparksMatchmakingLobby::GetUsingRelay() const {
    Pending();
    return {};
}

uint64_t GamesparksMatchmakingLobby::GetRelayLobbyID() const {
    Pending();
    return {};
}

std::shared_ptr<AvailableRegion> GamesparksMatchmakingLobby::GetLobbyRegion() const {
    Pending();
    return {};
}

std::string GamesparksMatchmakingLobby::GetLobbyDetailedScore() const {
    Pending();
    return {};
}

std::string GamesparksMatchmakingLobby::GetPlayerSkills() const {
    Pending();
    return {};
}

LobbyTags GamesparksMatchmakingLobby::GetLobbyTag() const {
    Pending();
    return {};
}

GamesparksMatchmakingLobby::LobbyPlatform GamesparksMatchmakingLobby::GetLobbyPlatform() const {
    Pending();
    return {};
}

std::string GamesparksMatchmakingLobby::GetLobbyCode() const {
    Pending();
    return {};
}

std::string GamesparksMatchmakingLobby::GetCustomData(const std::string& /*dataKey*/) const {
    Pending();
    return {};
}

bool GamesparksMatchmakingLobby::GetPS4Taint() const {
    Pending();
    return {};
}

bool GamesparksMatchmakingLobby::GetPS4Hidden() const {
    Pending();
    return {};
}

std::vector<std::string> GamesparksMatchmakingLobby::GetKickedPlayers() const {
    Pending();
    return {};
}

std::string GamesparksMatchmakingLobby::GetLobbyGuid() const {
    Pending();
    return {};
}

std::string GamesparksMatchmakingLobby::GetMatchGuid() const {
    Pending();
    return {};
}

bool GamesparksMatchmakingLobby::GetHostIsAFK() const {
    Pending();
    return {};
}

bool GamesparksMatchmakingLobby::GetLobbyIsCrossplay() const {
    Pending();
    return {};
}

bool GamesparksMatchmakingLobby::GetLobbyDisallowCrossplay() const {
    Pending();
    return {};
}

bool GamesparksMatchmakingLobby::GetLobbyJoinable() const {
    Pending();
    return {};
}

void GamesparksMatchmakingLobby::SetLobbyOwner(const std::string& /*owner*/) {
    Pending();
}

void GamesparksMatchmakingLobby::SetPlayerCount(int /*playerCount*/) {
    Pending();
}

void GamesparksMatchmakingLobby::SetLobbyVersion(const std::string& /*lobbyVersion*/) {
    Pending();
}

void GamesparksMatchmakingLobby::SetMatchProgress(int /*matchProgress*/) {
    Pending();
}

void GamesparksMatchmakingLobby::SetLobbyExternalIP(const std::string& /*myExternalIP*/) {
    Pending();
}

void GamesparksMatchmakingLobby::SetLobbyInternalIP(const std::string& /*myInternalIP*/) {
    Pending();
}

void GamesparksMatchmakingLobby::SetLobbyPort(int /*port*/) {
    Pending();
}

void GamesparksMatchmakingLobby::SetLobbyLimitType(GameLimitType /*limitType*/) {
    Pending();
}

void GamesparksMatchmakingLobby::SetLobbyLimitAmount(int /*limitAmount*/) {
    Pending();
}

void GamesparksMatchmakingLobby::SetLobbyPointLimit(int /*points*/) {
    Pending();
}

void GamesparksMatchmakingLobby::SetLobbyGameMode(GameMode /*gameMode*/) {
    Pending();
}

void GamesparksMatchmakingLobby::SetLobbyRulePreset(const std::string& /*presetName*/) {
    Pending();
}

void GamesparksMatchmakingLobby::SetLobbyJoinable(bool /*joinable*/) {
    Pending();
}

void GamesparksMatchmakingLobby::SetUsingRelay(bool /*usingRelay*/) {
    Pending();
}

void GamesparksMatchmakingLobby::SetRelayLobbyID(uint64_t /*relayLobbyID*/) {
    Pending();
}

void GamesparksMatchmakingLobby::SetLobbyRegion(const std::shared_ptr<AvailableRegion>& /*region*/) {
    Pending();
}

void GamesparksMatchmakingLobby::SetLobbyScore(int /*score*/) {
    Pending();
}

void GamesparksMatchmakingLobby::SetLobbyDetailedScore(const std::string& /*detailed*/) {
    Pending();
}

void GamesparksMatchmakingLobby::SetPlayerSkills(const std::string& /*skillString*/) {
    Pending();
}

void GamesparksMatchmakingLobby::SetLobbyTag(LobbyTags /*lobbyTag*/) {
    Pending();
}

void GamesparksMatchmakingLobby::SetLobbyPlatform(LobbyPlatform /*platform*/) {
    Pending();
}

void GamesparksMatchmakingLobby::SetCustomData(const std::string& /*key*/, const std::string& /*value*/) {
    Pending();
}

void GamesparksMatchmakingLobby::AddKickedPlayer(const std::string& /*kickedPlayer*/) {
    Pending();
}

void GamesparksMatchmakingLobby::SetLobbyGuid(const std::string& /*guid*/) {
    Pending();
}

void GamesparksMatchmakingLobby::SetMatchGuid(const std::string& /*guid*/) {
    Pending();
}

void GamesparksMatchmakingLobby::SetLobbyIsCrossplay(bool /*isCrossplay*/) {
    Pending();
}

void GamesparksMatchmakingLobby::SetLobbyUsingMods(bool /*usingMods*/) {
    Pending();
}

void GamesparksMatchmakingLobby::SetHostIsAFK(bool /*isAFK*/) {
    Pending();
}

void GamesparksMatchmakingLobby::SetLobbyDisallowCrossplay(bool /*disallowCrossplay*/) {
    Pending();
}

void GamesparksMatchmakingLobby::SetServerTime(int64_t /*milliseconds*/) {
    Pending();
}

void GamesparksMatchmakingLobby::SendLobbyData(std::function<void(bool)> /*callback*/) {
    Pending();
}

void GamesparksMatchmakingLobby::GetLobbyData(std::function<void(bool)> callback) {
    Pending();
    if (callback) callback(false);
}

void GamesparksMatchmakingLobby::SetLastHeartbeat(int /*lastHeartbeat*/, std::function<void(bool)> /*callback*/) {
    Pending();
}

}  // namespace brambleton
