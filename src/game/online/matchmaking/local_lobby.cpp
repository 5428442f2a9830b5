/*
 * Supplies the few answers a local lobby computes itself, and the shared throw behind its
 * unanswerable getters.
 */
#include "game/online/matchmaking/local_lobby.h"

#include <chrono>
#include <stdexcept>

#include "game/core/rules/settings/game_settings.h"

namespace brambleton {

uint32_t LocalLobby::GetServerTime() const {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    // The result runs from 0 to 59; 125 seconds give 5.
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::seconds>(now).count() % 60);
}

std::string LocalLobby::GetLobbyVersion() const {
    return GameSettings::GetInstance().MatchmakingNumber();
}

void LocalLobby::Unsupported() {
    throw std::logic_error("A local lobby has no such field");
}

}  // namespace brambleton
