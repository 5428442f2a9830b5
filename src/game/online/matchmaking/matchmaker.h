#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/system/pending.h"
#include "game/core/types/user_msg_priority.h"
#include "game/online/matchmaking/matchmaking_lobby.h"

namespace brambleton {

class MainMenuControl;

/// Creates, finds and leaves online lobbies.
class Matchmaker {
public:
    static Matchmaker& Instance();
    static bool IsInstantiated();

    /// Null outside a session.
    static MatchmakingLobby* CurrentMatchmakingLobby() { return Instance().CurrentLobby.get(); }

    bool IsLobbyOwner() const;

    /// Passes, as it does for a connection to an address that was given by hand.
    bool CheckHostConnectivity() {
        Pending();
        return true;
    }
    void OnLobbyManagerHostingStarted() { Pending(); }
    void UpdateLobbyRuleData() { Pending(); }

    /// The main menu shows an automatic host or join that was asked for before it; this carries it out.
    void OnReadyToAutoJoin(MainMenuControl& /*menu*/) { Pending(); }

    /// Ends the running game for this peer, and for everyone when it hosts, and goes back to the main menu.
    void ReturnToMainMenu(std::optional<std::string> reason);

    /// Removes every lobby player and local player, and shows the reason if there is one.
    void LeaveLobby(const std::string& reason, UserMsgPriority priority);

    std::shared_ptr<MatchmakingLobby> CurrentLobby;

    /// A lobby was joined, and the first controller to press Start is to play in it.
    bool WaitingForController = false;
};

}  // namespace brambleton
