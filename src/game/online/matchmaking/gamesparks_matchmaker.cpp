#include "game/online/matchmaking/gamesparks_matchmaker.h"

#include "engine/system/pending.h"
#include "game/online/backend/requests/bcgs_data.h"

namespace brambleton {

REGISTER_COMPONENT(GamesparksMatchmaker);

std::string GamesparksMatchmaker::GetLobbyPlatformString(SocialPlatform /*platform*/) {
    Pending();
    return "ANDROID";
}

int GamesparksMatchmaker::SkillScore(float /*quality*/) {
    Pending();
    return 0;
}

void GamesparksMatchmaker::CreateLobby() {
    RelayMatchmaker::CreateLobby();
    Pending();
}

void GamesparksMatchmaker::FindLobbies(LobbyListingCallback callback) {
    RelayMatchmaker::FindLobbies(std::move(callback));
    Pending();
}

void GamesparksMatchmaker::JoinLobby(const std::string& lobbyID, bool useCode, std::function<void(bool)> callback) {
    RelayMatchmaker::JoinLobby(lobbyID, useCode, callback);
    Pending();
    joiningLobby = false;
    if (callback) callback(false);
}

void GamesparksMatchmaker::leavePlatformLobby() {
    RelayMatchmaker::leavePlatformLobby();
    leaveSocialLobby();
}

void GamesparksMatchmaker::handleEvent(const GameEvent& /*e*/) {
    Pending();
}

void GamesparksMatchmaker::OnCreate() {
    Matchmaker::OnCreate();
}

void GamesparksMatchmaker::OnStart() {
    RelayMatchmaker::OnStart();
    Pending();
}

void GamesparksMatchmaker::OnUpdate() {
    Pending();
    RelayMatchmaker::OnUpdate();
}

void GamesparksMatchmaker::OnDestroy() {
    Pending();
}

}  // namespace brambleton
