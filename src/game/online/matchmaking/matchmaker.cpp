/*
 * Manages the lifetime of the single matchmaker and the steps shared by every back end. Instance
 * creates it on demand, while the other static accessors only look, and cope with its absence.
 * Leaving a game passes through ReturnToMainMenu, which informs the clients, clears the players
 * and then aborts the session.
 */
#include "game/online/matchmaking/matchmaker.h"

#include <charconv>

#include "engine/net/net.h"
#include "engine/scene/objects/object.h"
#include "engine/system/log.h"
#include "game/core/players/player_manager.h"
#include "game/net/lobby_manager.h"
#include "game/net/lobby_manager_manager.h"
#include "game/net/messages/session_messages.h"
#include "game/net/players/lobby_player.h"
#include "game/online/matchmaking/gamesparks_matchmaker.h"

namespace brambleton {

Matchmaker& Matchmaker::Instance() {
    if (!instance) {
        Ref<Object> object = Object::Create("GamesparksMatchmaker");
        // Adding the component has to run OnCreate, which sets `instance`; the lines below
        // dereference it.
        object->Add<GamesparksMatchmaker>();
        Log::Info("[Net] Gamesparks MatchMaker Instantiated {}", object->Serial());
    }
    instance->GetObject().KeepAcrossScenes();
    return *instance;
}

Matchmaker* Matchmaker::InstantiateNow() {
    return instance ? &*instance : nullptr;
}

bool Matchmaker::IsInstantiated() {
    return static_cast<bool>(instance);
}

MatchmakingLobby* Matchmaker::CurrentMatchmakingLobby() {
    return instance ? instance->CurrentLobby.get() : nullptr;
}

bool Matchmaker::InTreehouse() {
    Ref<LobbyManager> session = LobbyManager::instance();
    return session && session->CurrentLevelSelectController;
}

void Matchmaker::OnCreate() {
    // A second matchmaker destroys its own object and leaves the first in place.
    if (instance) return GetObject().Destroy();
    instance = this;
}

void Matchmaker::SetJoinability(bool value) {
    if (!CurrentLobby || !CurrentLobby->IsValid()) {
        Log::Info("[Net] Lobby is not valid, can't set joinability");
        return;
    }
    joinability = value;
    CurrentLobby->SetLobbyJoinable(value);
    // Set only after the record has changed, so a refused call requests no update.
    forceSendLobbyUpdate = true;
}

void Matchmaker::ReturnToMainMenu(std::optional<std::string> reason) {
    LobbyManagerManager& supervisor = LobbyManagerManager::Instance();
    supervisor.SetAbortReason(reason);
    if (LobbyManager::instance()) {
        // The message goes out before the players are cleaned up and the session is aborted, while
        // there is still someone connected to receive it.
        if (Net::IsHost()) Net::SendToAll(MsgHostEndedGame{});
        CleanUpPlayers();
    }
    LobbyManagerManager::AbortGameInProgressGracefully(reason);
}

void Matchmaker::CleanUpPlayers() {
    Ref<LobbyManager> session = LobbyManager::instance();
    if (!session) return;
    for (LobbyPlayer* player : session->GetLobbyPlayers()) {
        LobbyManagerManager::Instance().MarkLobbyPlayerToRemove(*player);
    }
    PlayerManager& players = PlayerManager::GetInstance();
    // Player numbers start at 1, so the upper bound is included.
    for (int number = 1; number <= PlayerManager::maxPlayers; ++number) {
        if (Player* removed = players.RemovePlayer(number)) removed->Reset(true);
    }
}

uint64_t Matchmaker::LobbyListInfo::ulLobbyID() const {
    uint64_t id = 0;
    const char* end = sLobbyID.data() + sLobbyID.size();
    auto [stop, failure] = std::from_chars(sLobbyID.data(), end, id);
    // The whole text must be a number: "123" gives 123, while "12ab", an empty text and a value
    // too large for 64 bits give 0.
    return failure == std::errc() && stop == end ? id : 0;
}

}  // namespace brambleton
