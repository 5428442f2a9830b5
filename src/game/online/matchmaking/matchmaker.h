#pragma once

#include <string>

#include "engine/system/pending.h"
#include "game/menus/user_msg_priority.h"

namespace brambleton {

/// Creates, finds and leaves online lobbies.
class Matchmaker {
public:
    static Matchmaker& Instance() {
        static Matchmaker instance;
        return instance;
    }
    static bool IsInstantiated() {
        Pending();
        return false;
    }

    void LeaveLobby(const std::string& /*reason*/, UserMsgPriority) { Pending(); }
    void UpdateLobbyRuleData() { Pending(); }
};

}  // namespace brambleton
