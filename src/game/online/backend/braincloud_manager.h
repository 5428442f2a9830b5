#pragma once

#include <functional>
#include <string>

#include "engine/system/pending.h"

namespace brambleton {

/// The back end's calls that keep an online lobby's code for later sessions.
struct BraincloudManager {
    /// On success the code is kept in `GameSettings::frozenLobbyCode`; the answer tells whether it worked.
    static void FreezeLobbyCode(const std::string& /*code*/, std::function<void(bool)> answer) {
        Pending();
        answer(false);
    }
    static void UnfreezeLobbyCode(std::function<void(bool)> answer) {
        Pending();
        answer(false);
    }
};

}  // namespace brambleton
