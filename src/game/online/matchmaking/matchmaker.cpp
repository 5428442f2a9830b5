#include "game/online/matchmaking/matchmaker.h"

#include "engine/net/net.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/user_message_events.h"
#include "game/core/player_manager.h"
#include "game/core/rules/game_settings.h"
#include "game/net/lobby_manager.h"
#include "game/net/lobby_manager_manager.h"
#include "game/net/messages/session_messages.h"
#include "game/net/players/lobby_player.h"

namespace brambleton {
namespace {

constexpr float ReasonDisplayTime = 3;  ///< Seconds.

std::unique_ptr<Matchmaker> instance;

}  // namespace

Matchmaker& Matchmaker::Instance() {
    if (!instance) instance = std::make_unique<Matchmaker>();
    return *instance;
}

bool Matchmaker::IsInstantiated() {
    return instance != nullptr;
}

bool Matchmaker::IsLobbyOwner() const {
    Pending();
    return CurrentLobby && GameSettings::GetInstance().StartAsHost;
}

void Matchmaker::ReturnToMainMenu(std::optional<std::string> reason) {
    LobbyManagerManager& supervisor = LobbyManagerManager::Instance();
    supervisor.SetAbortReason(reason);
    if (LobbyManager::instance() && Net::IsHost()) Net::SendToAll(MsgHostEndedGame{});
    supervisor.AbortGameInProgress(reason);
}

void Matchmaker::LeaveLobby(const std::string& reason, UserMsgPriority priority) {
    if (Ref<LobbyManager> session = LobbyManager::instance()) {
        for (LobbyPlayer* player : session->GetLobbyPlayers()) {
            LobbyManagerManager::Instance().MarkLobbyPlayerToRemove(*player);
        }
    }
    PlayerManager& players = PlayerManager::GetInstance();
    for (const Player* player : players.SeatedPlayers()) {
        if (Player* removed = players.RemovePlayer(player->Number)) removed->Reset(true);
    }
    if (!reason.empty()) {
        ShowUserMessage({.Text = reason, .Duration = ReasonDisplayTime, .Priority = priority});
    }
    Pending();
    CurrentLobby = nullptr;
}

}  // namespace brambleton
