#pragma once

#include <string>

#include "engine/system/pending.h"
#include "game/menus/user_msg_priority.h"

namespace brambleton {

/// Shows short messages to the player.
class UserMessageManager {
public:
    using UserMsgPriority = brambleton::UserMsgPriority;

    /// Null if the service is missing.
    static UserMessageManager* Instance() {
        static UserMessageManager instance;
        return &instance;
    }

    void UserMessage(const std::string& /*text*/, float /*seconds*/, UserMsgPriority, bool /*tiedToCurrentScene*/) {
        Pending();
    }
};

}  // namespace brambleton
