/*
 * Keeps a bounded list of players for each lobby code. Add creates a lobby on first use, while
 * Forget and Expire are what delete one; a lobby whose last player is removed stays until then.
 */
#include "server/relay/session_directory.h"

#include <algorithm>

namespace brambleton::server {

SessionDirectory::Outcome SessionDirectory::Add(const std::string& lobby, const Player& player, double now) {
    auto found = lobbies.find(lobby);
    if (found == lobbies.end()) {
        // The cap applies to new lobbies only, so known ones still take players when the directory
        // is full.
        if (lobbies.size() >= maxLobbies) return {false, "The relay holds too many lobbies"};
        found = lobbies.emplace(lobby, Lobby{{}, now}).first;
    }
    std::vector<Player>& players = found->second.players;
    auto same = std::find_if(players.begin(), players.end(), [&](const Player& p) { return p.id == player.id; });
    if (same != players.end()) {
        // A repeated add counts as done and takes over the new name, even in a full lobby.
        same->name = player.name;
        return {true, "Player already in lobby " + lobby};
    }
    if (players.size() >= MaxPlayersPerLobby) return {false, "Lobby " + lobby + " is full"};
    players.push_back(player);
    return {true, "Player added to lobby " + lobby};
}

SessionDirectory::Outcome SessionDirectory::Remove(const std::string& lobby, const std::string& playerId) {
    auto found = lobbies.find(lobby);
    if (found == lobbies.end()) return {false, "No lobby " + lobby};
    const size_t removed = std::erase_if(found->second.players, [&](const Player& p) { return p.id == playerId; });
    if (!removed) return {false, "Player not in lobby " + lobby};
    return {true, "Player removed from lobby " + lobby};
}

void SessionDirectory::Forget(const std::string& lobby) {
    lobbies.erase(lobby);
}

void SessionDirectory::Expire(double now, double unhostedSeconds,
                              const std::function<bool(const std::string&)>& hosted) {
    std::erase_if(lobbies, [&](const auto& entry) {
        // The age runs from the lobby's first add and is not renewed; a lobby with a room stays,
        // however old.
        return now - entry.second.created > unhostedSeconds && !hosted(entry.first);
    });
}

const std::vector<SessionDirectory::Player>* SessionDirectory::Players(const std::string& lobby) const {
    auto found = lobbies.find(lobby);
    // The pointer is good only until the lobby is erased.
    return found == lobbies.end() ? nullptr : &found->second.players;
}

}  // namespace brambleton::server
