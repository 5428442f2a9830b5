#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace brambleton::server {

/// The players that the side channel has been told are in each lobby. Nothing in the game reads it back; it is kept
/// so that an add or a removal is answered truthfully, and bounded so that no peer can make it grow for ever.
class SessionDirectory {
public:
    static constexpr size_t MaxPlayersPerLobby = 16;

    explicit SessionDirectory(size_t maxLobbies) : maxLobbies(maxLobbies) {}

    struct Player {
        std::string id;
        std::string name;
    };

    /// The answer's text, and whether it was done.
    struct Outcome {
        bool done = false;
        std::string text;
    };
    Outcome Add(const std::string& lobby, const Player& player, double now);
    Outcome Remove(const std::string& lobby, const std::string& playerId);

    /// Lobbies whose room has closed, or that never had one within `unhostedSeconds`, are forgotten.
    void Forget(const std::string& lobby);
    void Expire(double now, double unhostedSeconds, const std::function<bool(const std::string&)>& hosted);

    const std::vector<Player>* Players(const std::string& lobby) const;

private:
    struct Lobby {
        std::vector<Player> players;
        double created = 0;
    };

    size_t maxLobbies;
    std::map<std::string, Lobby> lobbies;
};

}  // namespace brambleton::server
